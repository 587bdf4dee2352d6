// The web page's side of the game's platform layer: the canvas, its pointer events, keys,
// the browser's back button, the page's storage and Web Audio. Linked with --js-library; the
// C++ side is engine/platform/web/Html5Bridge.h.
mergeInto(LibraryManager.library, {
  // A JS string as a malloc'd UTF-8 string, for the C++ side to free.
  $colouringString__deps: ['malloc'],
  $colouringString: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
  },

  colouring_page_attach__deps: ['$colouringString', 'free'],
  colouring_page_attach: function() {
    var canvas = Module['canvas'];
    var phases = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
    var onPointer = function(e) {
      e.preventDefault();
      var phase = phases[e.type];
      if (phase === 0) {
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        if (Module['colouringUnlockAudio']) Module['colouringUnlockAudio']();
      }
      var r = canvas.getBoundingClientRect();
      Module['_colouring_page_pointer'](phase, e.pointerId, e.pointerType === 'mouse' ? 1 : 0,
                                        e.button < 0 ? 0 : e.button, e.clientX - r.left,
                                        e.clientY - r.top);
      if (phase === 2 && Module['colouringPersistSoon']) Module['colouringPersistSoon']();
    };
    for (var type in phases) canvas.addEventListener(type, onPointer, {passive: false});
    // No page scroll, pinch zoom, long-press menu or selection on the game.
    var stop = function(e) { e.preventDefault(); };
    canvas.addEventListener('contextmenu', stop);
    canvas.addEventListener('touchstart', stop, {passive: false});
    canvas.addEventListener('touchmove', stop, {passive: false});
    canvas.addEventListener('gesturestart', stop);
    var onKey = function(e) {
      if (e.repeat) return;
      if (e.key === 'Escape') e.preventDefault();
      if (e.type === 'keydown' && Module['colouringUnlockAudio']) Module['colouringUnlockAudio']();
      var name = colouringString(e.key || '');
      Module['_colouring_page_key'](e.type === 'keydown' ? 1 : 0, name);
      _free(name);
    };
    window.addEventListener('keydown', onKey);
    window.addEventListener('keyup', onKey);
    // The browser's back button: an entry of our own in the history, put back each time.
    try {
      history.pushState({colouring: 1}, '');
      window.addEventListener('popstate', function() {
        Module['_colouring_page_back']();
        history.pushState({colouring: 1}, '');
      });
    } catch (e) {
      console.info('colouring: the back button cannot be used (' + e + ')');
    }
    var lost = function() { Module['_colouring_page_focus_lost'](); };
    window.addEventListener('blur', lost);
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') lost();
    });
  },

  colouring_page_css_size: function(width, height, ratio) {
    var canvas = Module['canvas'];
    var r = canvas.getBoundingClientRect();
    HEAPF32[width >> 2] = r.width;
    HEAPF32[height >> 2] = r.height;
    HEAPF32[ratio >> 2] = window.devicePixelRatio || 1;
  },

  colouring_page_set_pixels: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    Module['colouringContext'] = null;
  },

  colouring_page_put: function(rgba, x, y, width, height) {
    var context = Module['colouringContext'];
    if (!context) {
      context = Module['colouringContext'] = Module['canvas'].getContext('2d', {alpha: false});
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), x, y);
    Module['colouringUploaded'] = (Module['colouringUploaded'] || 0) + width * height;
  },

  colouring_page_status: function(text, percent) {
    if (Module['setStatus']) Module['setStatus'](UTF8ToString(text), percent);
  },

  colouring_page_fail: function(text) {
    if (Module['showFailure']) Module['showFailure'](UTF8ToString(text));
  },

  colouring_storage_read__deps: ['$colouringString'],
  colouring_storage_read: function(key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : colouringString(value);
    } catch (e) {
      return 0;  // storage switched off: the game starts with its defaults
    }
  },

  colouring_storage_write__deps: ['$colouringString'],
  colouring_storage_write: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return colouringString('the browser refused to store them (' + (e && e.name || e) + ')');
    }
  },

  colouring_audio_open: function(framesPerBlock) {
    var started = false;
    Module['colouringUnlockAudio'] = function() {
      if (started) return;
      started = true;
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        var context = new Context({sampleRate: 48000});
        var node = context.createScriptProcessor(framesPerBlock, 0, 2);
        node.onaudioprocess = function(e) {
          var frames = e.outputBuffer.length;
          var from = Module['_colouring_audio_fill'](frames) >> 2;
          var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
          var loudest = 0;
          for (var i = 0; i < frames; ++i) {
            left[i] = HEAPF32[from + 2 * i];
            right[i] = HEAPF32[from + 2 * i + 1];
            loudest = Math.max(loudest, Math.abs(left[i]), Math.abs(right[i]));
          }
          // The loudest sample yet, for the page's tests.
          Module['colouringLoudest'] = Math.max(Module['colouringLoudest'] || 0, loudest);
        };
        node.connect(context.destination);
        Module['colouringAudio'] = context;
        var resumed = context.resume();
        if (resumed && resumed.catch) {
          resumed.catch(function(e) { console.info('colouring: no sound (' + e + ')'); });
        }
      } catch (e) {
        console.info('colouring: no sound, the browser did not start it (' + e + ')');
      }
    };
  },
});
