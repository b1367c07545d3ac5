// Runs inside the generated module before the game's main(): the data folder (the preference
// store and the data files) lives in the browser's IndexedDB, read back in before the game
// starts and copied out again after every commit the game makes.
var HEROFRONT_DATA = '/home/web_user/.local/share/herofront';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(HEROFRONT_DATA);
  FS.mount(IDBFS, {}, HEROFRONT_DATA);
  Module.addRunDependency('herofront-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('herofront: saved data could not be read: ' + err);
    Module.removeRunDependency('herofront-saves');
  });
});
(function () {
  var running = false;
  var again = false;
  var waiters = [];
  function run(retry) {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      // A file the game replaced while the copy ran is gone by the time it is read: the copy
      // is made again at once, and only a second failure is one to report.
      if (err && !retry) return run(true);
      if (err) console.error('herofront: saved data could not be written: ' + err);
      running = false;
      if (again) return run(false);
      var done = waiters;
      waiters = [];
      done.forEach(function (f) { f(err); });
    });
  }
  // A request during a copy makes one more copy after it, so the last commit is always copied.
  Module.herofrontPersist = function (then) {
    if (then) waiters.push(then);
    if (running) { again = true; return; }
    run(false);
  };
})();
