#pragma once
// What the web page's script (html5_platform.js, linked into the web build) offers the
// engine, and the engine's entry points that the page's event listeners call. Web build only.

#include <cstdint>

extern "C" {

// The page's side.
void eng_page_attach();              // listens to the canvas's pointers, keys, back, focus
void eng_page_css_size(float* width, float* height, float* pixelRatio);
void eng_page_set_pixels(int width, int height);  // the canvas's own pixel size
// Puts the part (x, y, width, height; y from the top) of a picture of the canvas's size
// (pictureWidth x pictureHeight RGBA pixels, top row first) into the canvas.
void eng_page_put(const std::uint8_t* picture, int pictureWidth, int pictureHeight, int x, int y,
                  int width, int height);
void eng_page_status(const char* text, int percent);  // the loading screen; -1 hides it
void eng_page_fail(const char* text);                 // a friendly message, never blank
char* eng_storage_read(const char* key);   // malloc'd text, or null when none or disabled
char* eng_storage_write(const char* key, const char* value);  // null, or malloc'd why
void eng_audio_open(int framesPerBlock);   // Web Audio, started by the first touch

// The engine's side (called from the page's listeners between frames).
void eng_page_pointer(int phase, int pointerId, int isMouse, int button, float cssX,
                            float cssY, float cssWidth);  // a finger's contact width
void eng_page_key(int down, const char* key);
void eng_page_wheel(float cssX, float cssY, float steps);  // steps away from the user positive
void eng_page_back();
void eng_page_focus_lost();
const float* eng_audio_fill(int frames);
}
