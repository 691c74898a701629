// The page around the game: storage kept in IndexedDB, one tab at a time on it, the phone's back
// button, audio resumed on the first touch, the offline copy, and window.tumbleroost for tests
// and tools.
Module['tumbleroostPage'] = (function () {
  const DATA = '/data';
  // The drawn art kept between visits, as the desktop keeps it in ~/.cache.
  const CACHE = '/cache';
  const LOCK = 'tumbleroost-data';
  // At most one write-back of the stores a second.
  const WRITE_BACK_MS = 1000;

  const api = (window.tumbleroost = window.tumbleroost || {});
  let resolveReady;
  api.ready = new Promise((resolve) => (resolveReady = resolve));

  const page = {
    storage: 'memory',
    backPresses: 0,
    historyPushed: false,
  };

  // --- Storage -----------------------------------------------------------------------------
  let syncing = false;
  let dirty = false;
  let lastSync = 0;
  let timer = 0;
  let idleWaiters = [];

  function idle() {
    return !dirty && !syncing && !timer;
  }

  function settle() {
    if (!idle()) return;
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((resolve) => resolve());
  }

  // Resolves once every change to the saved data is in IndexedDB (at once in memory).
  api.written = () => {
    writeGameSaves();
    return page.storage !== 'indexeddb' || idle()
      ? Promise.resolve()
      : new Promise((resolve) => idleWaiters.push(resolve));
  };

  // The game's saves still waiting for the end of their frame go to the files first.
  function writeGameSaves() {
    if (api.started && Module['_tumbleroost_write_saves']) Module['_tumbleroost_write_saves']();
  }

  function writeBack() {
    writeGameSaves();
    timer = 0;
    if (page.storage !== 'indexeddb' || !dirty) return settle();
    if (syncing) return; // the running write-back schedules the next one
    syncing = true;
    dirty = false;
    lastSync = performance.now();
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('Storage: writing the saved data to IndexedDB failed: ' + error);
      if (dirty) scheduleWriteBack();
      settle();
    });
  }

  function scheduleWriteBack() {
    if (timer || syncing) return;
    const wait = Math.max(0, lastSync + WRITE_BACK_MS - performance.now());
    timer = setTimeout(writeBack, wait);
  }

  function changed(path) {
    if (typeof path !== 'string' || !(path.startsWith(DATA + '/') || path.startsWith(CACHE + '/'))) return;
    dirty = true;
    scheduleWriteBack();
  }

  // Every change to a file under the data folder (a write, a truncation, a removal, a rename)
  // schedules a write-back.
  function watchChanges() {
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        changed(pathOf.apply(null, arguments));
        return result;
      };
    };
    wrap('write', (stream) => stream.path);
    wrap('ftruncate', (fd) => (FS.getStream(fd) || {}).path);
    wrap('unlink', (path) => PATH_FS.resolve(path));
    wrap('rename', (from, to) => PATH_FS.resolve(to));
  }

  function flushNow() {
    if (timer) clearTimeout(timer);
    writeBack();
  }

  // The tab that holds the storage answers on this channel while it runs.
  let holding = false;
  function otherTabAnswers(channel) {
    return new Promise((resolve) => {
      channel.onmessage = (event) => {
        if (event.data === 'here') resolve(true);
        if (event.data === 'who' && holding) channel.postMessage('here');
      };
      channel.postMessage('who');
    });
  }

  // Resolves true when this tab may use the storage; a tab still unloading (a reload) lets go
  // of the lock without answering, a running one answers at once.
  function claimStorage() {
    const channel = (page.channel = new BroadcastChannel(LOCK));
    const refused = otherTabAnswers(channel).then(() => false);
    if (!navigator.locks) {
      const alone = new Promise((resolve) => setTimeout(() => resolve(true), 300));
      return Promise.race([refused, alone]).then((mine) => (holding = mine));
    }
    const abort = new AbortController();
    const granted = new Promise((resolve) => {
      navigator.locks
        .request(LOCK, { signal: abort.signal }, () => {
          resolve(true);
          return new Promise(() => {}); // held while the page lives
        })
        .catch(() => {});
    });
    return Promise.race([granted, refused]).then((mine) => {
      holding = mine;
      if (!mine) {
        abort.abort();
        channel.close();
      }
      return mine;
    });
  }

  function refuseSecondTab() {
    const note = document.getElementById('notice');
    note.textContent =
      'Tumbleroost is already open in another tab. Close this one and play on there: ' +
      'this tab does not start, so nothing saved there is touched.';
    note.hidden = false;
    api.refused = true;
    console.error('Storage: the game is open in another tab on the same storage; this one does not start');
  }

  function mountStorage(done) {
    FS.mkdir(DATA);
    FS.mkdir(CACHE);
    if (typeof indexedDB === 'undefined') {
      page.storage = 'refused: this browser has no IndexedDB';
      return done();
    }
    FS.mount(IDBFS, {}, DATA);
    FS.mount(IDBFS, {}, CACHE);
    FS.syncfs(true, (error) => {
      if (error) {
        page.storage = 'refused: ' + (error.message || error);
        FS.unmount(DATA);
        FS.unmount(CACHE);
      } else {
        page.storage = 'indexeddb';
        watchChanges();
      }
      done();
    });
  }

  // The storage is claimed and read from IndexedDB while the game's code downloads and
  // compiles (the file system exists once this script has run, before any of its promises
  // settle); main waits for it, so a start never sees an empty store.
  const storageRead = claimStorage().then((mine) => {
    if (!mine) return refuseSecondTab();
    return new Promise((resolve) =>
      mountStorage(() => {
        // On the page's performance timeline with the game's own steps, for tools.
        performance.mark('tumbleroost storage read');
        resolve(true);
      }),
    );
  });
  Module['preRun'] = (Module['preRun'] || []).concat([
    function () {
      addRunDependency('tumbleroost-storage');
      storageRead.then((mine) => {
        if (!mine) return; // main never runs
        api.started = true;
        removeRunDependency('tumbleroost-storage');
      });
    },
  ]);

  // Hidden or closed: the stores go to IndexedDB now.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flushNow();
  });
  window.addEventListener('pagehide', flushNow);

  // --- Console -----------------------------------------------------------------------------
  // The start's log lines wait for the first drawn frame and then go to the console as one
  // message: a tool listening to the console (the developer tools, a test's browser) takes each
  // message over a round trip of its own, and the start's tens of lines cost it tens of
  // milliseconds. Warnings and errors go at once, after the lines held before them. Null once
  // the game has drawn: from then on each line goes as it comes.
  let heldLines = [];

  function releaseLines() {
    if (heldLines && heldLines.length) console.log(heldLines.join('\n'));
    if (heldLines) heldLines = [];
  }

  page.log = (level, text) => {
    // The levels of the game's log: 3 is a warning, 4 and up errors.
    if (level < 3 && heldLines) return void heldLines.push(text);
    releaseLines();
    if (level >= 4) console.error(text);
    else if (level === 3) console.warn(text);
    else console.log(text);
  };

  // A start that stops before its first frame still shows what it logged.
  window.addEventListener('error', releaseLines);
  const abort = Module['onAbort'];
  Module['onAbort'] = function () {
    releaseLines();
    if (abort) abort.apply(this, arguments);
  };

  // --- Back button and audio ---------------------------------------------------------------
  // One history entry of our own: the phone's back button pops it, and the game decides.
  page.pushHistory = () => {
    history.pushState({ tumbleroost: true }, '');
    page.historyPushed = true;
  };
  window.addEventListener('popstate', () => {
    page.historyPushed = false;
    page.backPresses++;
  });
  // The game quit at its home screen: the page goes back to where the player came from.
  page.leave = () => {
    flushNow();
    history.go(page.historyPushed ? -2 : -1);
  };

  // Browsers start audio suspended until a gesture; touchstart is not one, so a lifted finger,
  // a click or a key resumes it.
  function resumeAudio() {
    const context = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  // --- Offline copy ------------------------------------------------------------------------
  // Kept for offline starts and installation; a page without a service worker still plays.
  // The copy is made once the game has drawn, so that it does not compete with the start.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Page: no offline copy: ' + error));
  }

  page.firstFrame = () => {
    api.firstFrameMs = performance.now();
    releaseLines();
    heldLines = null;
    resolveReady();
    keepOffline();
  };
  api.driver = (line) => {
    const answer = Module.ccall('tumbleroost_driver', 'string', ['string'], [String(line)]);
    return JSON.parse(answer);
  };
  api.hold = (held) => Module['_tumbleroost_hold'](held ? 1 : 0);
  api.allocations = () => Module['_tumbleroost_allocations']();
  return page;
})();
