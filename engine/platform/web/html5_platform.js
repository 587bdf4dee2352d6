// The web page's side of the engine's platform layer: the canvas, its pointer events, keys,
// the browser's back button, the page's storage and Web Audio. Linked with --js-library; the
// C++ side is engine/platform/web/Html5Bridge.h.
mergeInto(LibraryManager.library, {
  // A JS string as a malloc'd UTF-8 string, for the C++ side to free.
  $pageString__deps: ['malloc'],
  $pageString: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
  },

  eng_page_attach__deps: ['$pageString', 'free'],
  eng_page_attach: function() {
    var canvas = Module['canvas'];
    var phases = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
    var onPointer = function(e) {
      e.preventDefault();
      var phase = phases[e.type];
      if (phase === 0) {
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        if (Module['pageUnlockAudio']) Module['pageUnlockAudio']();
      }
      var r = canvas.getBoundingClientRect();
      Module['_eng_page_pointer'](phase, e.pointerId, e.pointerType === 'mouse' ? 1 : 0,
                                        e.button < 0 ? 0 : e.button, e.clientX - r.left,
                                        e.clientY - r.top, e.width || 0);
      if (phase === 2 && Module['pagePointerUp']) Module['pagePointerUp']();
    };
    for (var type in phases) canvas.addEventListener(type, onPointer, {passive: false});
    // The wheel zooms the picture, one step a notch whatever the browser's delta unit.
    canvas.addEventListener('wheel', function(e) {
      e.preventDefault();
      if (!e.deltaY) return;
      var r = canvas.getBoundingClientRect();
      Module['_eng_page_wheel'](e.clientX - r.left, e.clientY - r.top, e.deltaY < 0 ? 1 : -1);
    }, {passive: false});
    // No page scroll, pinch zoom, long-press menu or selection on the game.
    var stop = function(e) { e.preventDefault(); };
    canvas.addEventListener('contextmenu', stop);
    canvas.addEventListener('touchstart', stop, {passive: false});
    canvas.addEventListener('touchmove', stop, {passive: false});
    canvas.addEventListener('gesturestart', stop);
    var onKey = function(e) {
      if (e.repeat) return;
      if (e.key === 'Escape') e.preventDefault();
      if (e.type === 'keydown' && Module['pageUnlockAudio']) Module['pageUnlockAudio']();
      var name = pageString(e.key || '');
      Module['_eng_page_key'](e.type === 'keydown' ? 1 : 0, name);
      _free(name);
    };
    window.addEventListener('keydown', onKey);
    window.addEventListener('keyup', onKey);
    // The browser's back button: an entry of our own in the history, put back each time.
    try {
      history.pushState({game: 1}, '');
      window.addEventListener('popstate', function() {
        Module['_eng_page_back']();
        history.pushState({game: 1}, '');
      });
    } catch (e) {
      console.info('the back button cannot be used (' + e + ')');
    }
    var lost = function() { Module['_eng_page_focus_lost'](); };
    window.addEventListener('blur', lost);
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') lost();
    });
  },

  // The canvas's size in CSS pixels is measured again only after the window or the canvas
  // changed size: asking the page's layout in every frame costs a good part of a small frame.
  eng_page_css_size: function(width, height, ratio) {
    var canvas = Module['canvas'];
    var size = Module['pageCssSize'];
    if (!size) {
      var r = canvas.getBoundingClientRect();
      size = Module['pageCssSize'] = {width: r.width, height: r.height};
      if (!Module['pageSizeWatched']) {
        Module['pageSizeWatched'] = true;
        var measureAgain = function() { Module['pageCssSize'] = null; };
        window.addEventListener('resize', measureAgain);
        if (typeof ResizeObserver !== 'undefined') new ResizeObserver(measureAgain).observe(canvas);
      }
    }
    HEAPF32[width >> 2] = size.width;
    HEAPF32[height >> 2] = size.height;
    HEAPF32[ratio >> 2] = window.devicePixelRatio || 1;
  },

  eng_page_set_pixels: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    Module['pageContext'] = null;
  },

  // One ImageData over the picture in the heap, kept while the heap and the picture stay
  // where they are; each call puts only its dirty part into the canvas.
  eng_page_put: function(picture, pictureWidth, pictureHeight, x, y, width, height) {
    var context = Module['pageContext'];
    if (!context) {
      context = Module['pageContext'] = Module['canvas'].getContext('2d', {alpha: false});
    }
    var image = Module['pagePicture'];
    if (!image || image.data.buffer !== HEAPU8.buffer || Module['pagePictureAt'] !== picture ||
        image.width !== pictureWidth || image.height !== pictureHeight) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, picture, pictureWidth * pictureHeight * 4);
      image = Module['pagePicture'] = new ImageData(bytes, pictureWidth, pictureHeight);
      Module['pagePictureAt'] = picture;
    }
    context.putImageData(image, 0, 0, x, y, width, height);
  },

  eng_page_status: function(text, percent) {
    if (Module['setStatus']) Module['setStatus'](UTF8ToString(text), percent);
  },

  eng_page_fail: function(text) {
    if (Module['showFailure']) Module['showFailure'](UTF8ToString(text));
  },

  eng_storage_read__deps: ['$pageString'],
  eng_storage_read: function(key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : pageString(value);
    } catch (e) {
      return 0;  // storage switched off: the game starts with its defaults
    }
  },

  eng_storage_write__deps: ['$pageString'],
  eng_storage_write: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return pageString('the browser refused to store them (' + (e && e.name || e) + ')');
    }
  },

  eng_audio_open: function(framesPerBlock) {
    var started = false;
    Module['pageUnlockAudio'] = function() {
      if (started) return;
      started = true;
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        var context = new Context({sampleRate: 48000});
        var node = context.createScriptProcessor(framesPerBlock, 0, 2);
        node.onaudioprocess = function(e) {
          var frames = e.outputBuffer.length;
          var from = Module['_eng_audio_fill'](frames) >> 2;
          var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
          var loudest = 0;
          for (var i = 0; i < frames; ++i) {
            left[i] = HEAPF32[from + 2 * i];
            right[i] = HEAPF32[from + 2 * i + 1];
            loudest = Math.max(loudest, Math.abs(left[i]), Math.abs(right[i]));
          }
          // The loudest sample yet, for the page's tests.
          Module['pageLoudest'] = Math.max(Module['pageLoudest'] || 0, loudest);
        };
        node.connect(context.destination);
        Module['pageAudio'] = context;
        var resumed = context.resume();
        if (resumed && resumed.catch) {
          resumed.catch(function(e) { console.info('no sound (' + e + ')'); });
        }
      } catch (e) {
        console.info('no sound, the browser did not start it (' + e + ')');
      }
    };
  },
});
