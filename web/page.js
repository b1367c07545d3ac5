// The page around the game: options from the address, the loading bar, the WebGL 2 check,
// "Tap to start" until the browser lets sound play, full screen and landscape on a phone.
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };
  var FLAGS = { autoplay: 1, touch: 1, profile: 1, fullscreen: 1, headless: 1 };

  // ?scene=tdm&autoplay=1&seed=1&quality=0 becomes --scene tdm --autoplay --seed 1 --quality 0.
  function argumentsFromAddress() {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (FLAGS[key]) { if (value !== '0' && value !== 'false') args.push('--' + key); return; }
      args.push('--' + key, value);
    });
    if (!/(^|&|\?)window=/.test(location.search)) {
      args.push('--window', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight));
    }
    return args;
  }

  function hasWebGl2() {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  }

  function setProgress(fraction, text) {
    $('fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) $('status').textContent = text;
  }

  // The game's log lines go to the console; only its errors count as console errors.
  function printErr(line) {
    (/^\[error\]/.test(line) ? console.error : console.log).call(console, line);
  }

  function audioContexts() {
    var list = [];
    try { if (window.AL && AL.contexts) for (var k in AL.contexts) if (AL.contexts[k] && AL.contexts[k].audioCtx) list.push(AL.contexts[k].audioCtx); } catch (e) {}
    return list;
  }
  function audioRunning() {
    var list = audioContexts();
    return list.length > 0 && list.every(function (c) { return c.state === 'running'; });
  }

  // The browser lets sound start only from a touch, a click or a key.
  function waitForGesture() {
    console.log('herofront: sound ' + (audioRunning() ? 'can play' : 'waits for a tap') + ' (' + audioContexts().map(function (c) { return c.state; }).join(',') + ')');
    if (audioRunning()) return;
    $('tap').classList.remove('hidden');
    var start = function () {
      audioContexts().forEach(function (c) { c.resume(); });
      $('tap').classList.add('hidden');
      var phone = matchMedia('(pointer: coarse)').matches;
      if (phone && document.documentElement.requestFullscreen && !document.fullscreenElement) {
        document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      }
      ['pointerdown', 'touchend', 'keydown'].forEach(function (t) { removeEventListener(t, start, true); });
      $('canvas').focus();
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function (t) { addEventListener(t, start, true); });
  }

  // Portrait on a phone: ask for landscape (the game keeps running behind the panel).
  function watchOrientation() {
    var phone = matchMedia('(pointer: coarse)').matches;
    var update = function () { $('rotate').classList.toggle('hidden', !phone || innerWidth >= innerHeight); };
    addEventListener('resize', update);
    update();
  }

  if (!hasWebGl2()) {
    $('loading').classList.add('hidden');
    $('nowebgl').classList.remove('hidden');
    window.Module = { noInitialRun: true, preRun: [function () { throw 'no WebGL 2'; }] };
    return;
  }
  var totalDeps = 0;
  window.Module = {
    arguments: argumentsFromAddress(),
    canvas: $('canvas'),
    print: function (line) { console.log(line); },
    printErr: printErr,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) setProgress(0.1 + 0.8 * (+m[1] / +m[2]), 'Loading… ' + Math.round(+m[2] / 1048576) + ' MB');
      else if (text) $('status').textContent = text;
    },
    monitorRunDependencies: function (left) {
      totalDeps = Math.max(totalDeps, left);
      if (left === 0) setProgress(1, 'Starting…');
    },
    onRuntimeInitialized: function () { setProgress(1, 'Starting…'); },
    postRun: [function () {
      $('loading').classList.add('hidden');
      waitForGesture();
    }],
    onAbort: function (what) {
      $('loading').classList.remove('hidden');
      $('status').textContent = 'The game stopped: ' + what;
    }
  };
  setProgress(0.05, 'Loading…');
  watchOrientation();
  addEventListener('pagehide', function () { if (Module.herofrontPersist) Module.herofrontPersist(); });
  var script = document.createElement('script');
  script.src = 'herofront.js';
  script.async = true;
  document.body.appendChild(script);
})();
