// Runs before the game's main: the data folder lives in IndexedDB, mounted at /data and read
// back before the game starts; Module.millinerFlush writes the changes back (one at a time,
// a request during a write queues one more).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  Module.addRunDependency("milliner-data");
  FS.syncfs(true, function (error) {
    if (error) console.error("Milliner: the saved data could not be read: " + error);
    Module.removeRunDependency("milliner-data");
  });
});

(function () {
  var isFlushing = false;
  var isAgain = false;
  Module.millinerFlush = function () {
    if (isFlushing) {
      isAgain = true;
      return;
    }
    isFlushing = true;
    FS.syncfs(false, function (error) {
      isFlushing = false;
      if (error) console.error("Milliner: the saved data could not be written: " + error);
      if (isAgain) {
        isAgain = false;
        Module.millinerFlush();
      }
    });
  };
})();

// Where the game shows a named object ("PlayButton", "AdNetworkOverlay/CloseButton", "Hat"), in
// the page's CSS pixels from its top left: {x, y, width, height, point: {x, y}}, the point being
// on the object; null while it is not shown. For tools that drive the page, such as its test;
// nothing calls it otherwise.
Module.millinerLocate = function (path) {
  if (!Module.calledRun || typeof Module._milliner_web_locate !== "function") return null;
  var size = lengthBytesUTF8(path) + 1;
  var at = _malloc(size);
  if (!at) return null;
  stringToUTF8(path, at, size);
  var box = JSON.parse(UTF8ToString(Module._milliner_web_locate(at)));
  _free(at);
  if (!box) return null;
  var canvas = Module.canvas;
  var rect = canvas.getBoundingClientRect();
  var toPage = function (p) {
    return { x: rect.left + p[0] * rect.width / canvas.width, y: rect.top + (canvas.height - p[1]) * rect.height / canvas.height };
  };
  var low = toPage(box.min), high = toPage(box.max);
  return { x: low.x, y: high.y, width: high.x - low.x, height: low.y - high.y, point: toPage(box.point) };
};
