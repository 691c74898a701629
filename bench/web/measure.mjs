// Figures of the web build in headless chromium (software WebGL: floors of this machine, not a
// phone's): the download, the first drawn frame from a loopback server (cold cache and repeat
// visit through the service worker, median of 5: both as a new tab once the old one is closed, as
// a player comes back, and as a navigation away from the running game in its own tab, whose
// teardown lands in the figure), and frames per second with the main thread's
// busy time per frame and the allocations on the wasm heap per frame in the home screen, the
// jump mode and the perspective mode at devicePixelRatio 1 and 3 (play by the bot, ?autoplay,
// as the desktop's allocation test plays). The repeat visit's start is broken down by the
// page's own marks on its performance timeline. Run by bench/web/run.sh after ./web --build-only;
// `--starts` after the dist folder leaves out the frames.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { Phone, PHONE, startServer, waitForGame } from '../../tests/web/phone.js';

const dist = path.resolve(process.argv[2] || 'build/web/dist');
const startsOnly = process.argv.includes('--starts');
const RUNS = 5;
const SAMPLE_FRAMES = 180;
// Frames a screen runs before it is sampled: the pools and caches of its play fill up first.
const WARM_FRAMES = 240;
// The steps of a start, in order: the page's resources and the game's marks.
const START_STEPS = [
  ['page', 'navigation'],
  ['tumbleroost.js', 'resource'],
  ['tumbleroost.data', 'resource'],
  ['tumbleroost.wasm', 'resource'],
  ['tumbleroost storage read', 'mark'],
  ['tumbleroost main', 'mark'],
  ['tumbleroost scene built', 'mark'],
  ['tumbleroost window open', 'mark'],
  ['tumbleroost first frame run', 'mark'],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function download() {
  let raw = 0;
  let gzipped = 0;
  console.log('download (first visit):');
  for (const name of readdirSync(dist).sort()) {
    const file = path.join(dist, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`  ${name.padEnd(24)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KB  ${(packed / 1024).toFixed(0).padStart(6)} KB gzipped`);
  }
  console.log(`  ${'all'.padEnd(24)} ${(raw / 1048576).toFixed(2).padStart(6)} MB  ${(gzipped / 1048576).toFixed(2).padStart(6)} MB gzipped`);
}

// Milliseconds from the start of navigation to the first drawn frame, and to each step of it.
async function firstFrame(page, url) {
  await page.goto(url);
  await waitForGame(page);
  return page.evaluate((steps) => {
    const at = { 'first frame': window.tumbleroost.firstFrameMs };
    for (const [name, type] of steps) {
      const entry = performance
        .getEntriesByType(type)
        .find((e) => (type === 'resource' ? e.name.endsWith('/' + name) : type === 'mark' ? e.name === name : true));
      if (entry) at[name] = type === 'mark' ? entry.startTime : entry.responseEnd;
    }
    return at;
  }, START_STEPS);
}

// A repeat visit as a player makes it: the game in a new tab of the same browser, the tab it ran
// in closed first.
async function inNewTab(phone, url) {
  const old = phone.page;
  phone.page = await phone.newPage();
  await old.close();
  return firstFrame(phone.page, url);
}

async function startTimes(url) {
  const visits = { cold: [], 'new tab': [], 'same tab': [] };
  for (let run = 0; run < RUNS; ++run) {
    const phone = await Phone.launch({ holdClock: false });
    visits.cold.push(await firstFrame(phone.page, url));
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    // The worker controls the next visits once it is active; they are served from its cache.
    // The two kinds of repeat visit take turns at going first.
    const repeats = run % 2 ? ['same tab', 'new tab'] : ['new tab', 'same tab'];
    for (const kind of repeats) {
      visits[kind].push(kind === 'new tab' ? await inNewTab(phone, url) : await firstFrame(phone.page, url));
    }
    await phone.close();
  }
  console.log('first drawn frame, ms from navigation (median of ' + RUNS + '):');
  for (const [kind, runs] of Object.entries(visits)) {
    const times = runs.map((at) => at['first frame']);
    const label = kind === 'cold' ? 'cold' : `repeat, ${kind}`;
    console.log(`  ${label.padEnd(18)} ${median(times).toFixed(0).padStart(5)} (${times.map((t) => t.toFixed(0)).join(', ')})`);
  }
  console.log('repeat visits, median ms from navigation to the end of each step (new tab, same tab):');
  for (const name of [...START_STEPS.map(([step]) => step), 'first frame']) {
    const medians = ['new tab', 'same tab'].map((kind) => {
      const times = visits[kind].map((at) => at[name]).filter((t) => t !== undefined);
      return times.length ? median(times).toFixed(0).padStart(6) : '     -';
    });
    console.log(`  ${name.padEnd(28)} ${medians.join(' ')}`);
  }
}

// Times every animation-frame callback (the game's frame) and the frames' spacing, and counts
// the allocations each one makes, after `warm` frames that are not sampled.
async function sampleFrames(phone, warm = WARM_FRAMES) {
  return phone.page.evaluate(
    (count, warmFrames) =>
      new Promise((resolve) => {
        const busy = [];
        const starts = [];
        const allocations = [];
        let warming = warmFrames;
        const original = window.requestAnimationFrame;
        window.requestAnimationFrame = (callback) =>
          original((time) => {
            if (warming > 0) {
              --warming;
              return callback(time);
            }
            const allocated = window.tumbleroost.allocations();
            const start = performance.now();
            callback(time);
            busy.push(performance.now() - start);
            allocations.push(window.tumbleroost.allocations() - allocated);
            starts.push(start);
            if (starts.length === count) {
              window.requestAnimationFrame = original;
              const seconds = (starts[starts.length - 1] - starts[0]) / 1000;
              busy.sort((a, b) => a - b);
              resolve({
                fps: (count - 1) / seconds,
                busy: busy.reduce((a, b) => a + b, 0) / busy.length,
                busy95: busy[Math.floor(busy.length * 0.95)],
                allocations: allocations.reduce((a, b) => a + b, 0) / count,
                allocating: allocations.filter((n) => n > 0).length,
                mostAllocations: Math.max(...allocations),
              });
            }
          });
      }),
    SAMPLE_FRAMES,
    warm,
  );
}

async function untilInGame(phone, mode) {
  await phone.page.waitForFunction(
    (wanted) => {
      const state = window.tumbleroost.driver('state').state;
      return state.m_isInGame && state.m_currentMode === wanted;
    },
    { polling: 100 },
    mode,
  );
}

async function frameFigures(url) {
  for (const scale of [1, 3]) {
    const phone = await Phone.launch({ holdClock: false });
    await phone.page.emulate({ viewport: { ...PHONE, deviceScaleFactor: scale }, userAgent: await phone.browser.userAgent() });
    await phone.open(url);
    const report = (name, figures) =>
      console.log(
        `  ${name.padEnd(12)} at ${scale}x: ${figures.fps.toFixed(1)} fps, main thread ${figures.busy.toFixed(1)} ms a frame ` +
          `(95th percentile ${figures.busy95.toFixed(1)} ms), ${figures.allocations.toFixed(2)} allocations a frame ` +
          `(${figures.allocating} of ${SAMPLE_FRAMES} frames allocate, at most ${figures.mostAllocations})`,
      );
    await phone.driver('click btn_privacy_accept');
    await phone.driver('click objectPrivacyPolicyOK');
    report('home', await sampleFrames(phone));
    // The bot plays from here on: it presses play at the home screen.
    await phone.open(url + '?autoplay');
    await untilInGame(phone, 0);
    report('jump', await sampleFrames(phone));
    await phone.driver('click btn_modes');
    await phone.driver('click btn_mode1');
    await untilInGame(phone, 1);
    report('perspective', await sampleFrames(phone));
    await phone.close();
  }
}

const server = await startServer(dist);
try {
  download();
  await startTimes(server.url);
  if (!startsOnly) {
    console.log('frames (headless chromium, software WebGL):');
    await frameFigures(server.url);
  }
} finally {
  await server.close();
}
