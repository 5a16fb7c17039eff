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
