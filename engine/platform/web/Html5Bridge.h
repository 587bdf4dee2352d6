#pragma once
// What the web page's script (html5_platform.js, linked into the web build) offers the
// engine, and the engine's entry points that the page's event listeners call. Web build only.

#include <cstdint>

extern "C" {

// The page's side.
void colouring_page_attach();              // listens to the canvas's pointers, keys, back, focus
void colouring_page_css_size(float* width, float* height, float* pixelRatio);
void colouring_page_set_pixels(int width, int height);  // the canvas's own pixel size
void colouring_page_put(const std::uint8_t* rgba, int x, int y, int width, int height);
void colouring_page_status(const char* text, int percent);  // the loading screen; -1 hides it
void colouring_page_fail(const char* text);                 // a friendly message, never blank
char* colouring_storage_read(const char* key);   // malloc'd text, or null when none or disabled
char* colouring_storage_write(const char* key, const char* value);  // null, or malloc'd why
void colouring_audio_open(int framesPerBlock);   // Web Audio, started by the first touch

// The engine's side (called from the page's listeners between frames).
void colouring_page_pointer(int phase, int pointerId, int isMouse, int button, float cssX,
                            float cssY);
void colouring_page_key(int down, const char* key);
void colouring_page_back();
void colouring_page_focus_lost();
const float* colouring_audio_fill(int frames);
}
