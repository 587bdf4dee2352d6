// Runs inside the game's module before it starts (linked with --pre-js): the game's data
// folder, where kept pictures are saved, is kept in the browser's IndexedDB, read back before
// the game starts and written out after files change and when the page is left.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var folder = '/home/web_user/.local/share/colouring-game';
  var persisting = false, again = false, timer = null;
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    console.info('colouring: kept pictures last for this visit only (' + e + ')');
    return;
  }
  var persist = function() {
    timer = null;
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function(error) {
      persisting = false;
      if (error) console.info('colouring: the data folder was not saved (' + error + ')');
      if (again) { again = false; persist(); }
    });
  };
  // After a finger lifts (a keep button saves a file then), and when the page goes away.
  Module['pagePointerUp'] = function() {
    if (!timer) timer = setTimeout(persist, 500);
  };
  window.addEventListener('pagehide', persist);
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') persist();
  });
  addRunDependency('colouring-data-folder');
  FS.syncfs(true, function(error) {
    if (error) console.info('colouring: no saved data folder could be read (' + error + ')');
    removeRunDependency('colouring-data-folder');
  });
});

// For the page's tests: where the game's active object `name` is, in CSS pixels, or null.
Module['colouringWhere'] = function(name) {
  var size = lengthBytesUTF8(name) + 1;
  var text = _malloc(size), at = _malloc(8);
  stringToUTF8(name, text, size);
  var found = Module['_colouring_where'](text, at);
  var result = found ? {x: HEAPF32[at >> 2], y: HEAPF32[(at >> 2) + 1]} : null;
  _free(text);
  _free(at);
  return result;
};
