// Figures of the web build in headless chromium (software WebGL: floors of this machine, not a
// phone's): the download, the first drawn frame from a loopback server (cold cache and repeat
// visit through the service worker, median of 5), and frames per second with the main thread's
// busy time per frame in the home screen, the jump mode and the perspective mode at
// devicePixelRatio 1 and 3. Run by bench/web/run.sh after ./web --build-only.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { Phone, PHONE, startServer, waitForGame } from '../../tests/web/phone.js';

const dist = path.resolve(process.argv[2] || 'build/web/dist');
const RUNS = 5;
const SAMPLE_FRAMES = 180;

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

// Milliseconds from the start of navigation to the first drawn frame.
async function firstFrame(page, url) {
  await page.goto(url);
  await waitForGame(page);
  return page.evaluate(() => window.tumbleroost.firstFrameMs);
}

async function startTimes(url) {
  const cold = [];
  const repeat = [];
  for (let run = 0; run < RUNS; ++run) {
    const phone = await Phone.launch();
    cold.push(await firstFrame(phone.page, url));
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    // The worker controls the next visit once it is active; the visit is served from its cache.
    repeat.push(await firstFrame(phone.page, url));
    await phone.close();
  }
  console.log(`first drawn frame: cold ${median(cold).toFixed(0)} ms (median of ${RUNS}: ${cold.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`                   repeat ${median(repeat).toFixed(0)} ms (median of ${RUNS}: ${repeat.map((t) => t.toFixed(0)).join(', ')})`);
}

// Times every animation-frame callback (the game's frame) and the frames' spacing.
async function sampleFrames(phone) {
  return phone.page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const busy = [];
        const starts = [];
        const original = window.requestAnimationFrame;
        window.requestAnimationFrame = (callback) =>
          original((time) => {
            const start = performance.now();
            callback(time);
            busy.push(performance.now() - start);
            starts.push(start);
            if (starts.length === count) {
              window.requestAnimationFrame = original;
              const seconds = (starts[starts.length - 1] - starts[0]) / 1000;
              busy.sort((a, b) => a - b);
              resolve({
                fps: (count - 1) / seconds,
                busy: busy.reduce((a, b) => a + b, 0) / busy.length,
                busy95: busy[Math.floor(busy.length * 0.95)],
              });
            }
          });
      }),
    SAMPLE_FRAMES,
  );
}

async function frameFigures(url) {
  for (const scale of [1, 3]) {
    const phone = await Phone.launch();
    await phone.page.emulate({ viewport: { ...PHONE, deviceScaleFactor: scale }, userAgent: await phone.browser.userAgent() });
    await phone.open(url);
    const report = (name, figures) =>
      console.log(`  ${name.padEnd(12)} at ${scale}x: ${figures.fps.toFixed(1)} fps, main thread ${figures.busy.toFixed(1)} ms a frame (95th percentile ${figures.busy95.toFixed(1)} ms)`);
    await phone.driver('click btn_privacy_accept');
    await phone.driver('click objectPrivacyPolicyOK');
    report('home', await sampleFrames(phone));
    await phone.driver('click btn_play');
    report('jump', await sampleFrames(phone));
    await phone.driver('click btn_modes');
    await phone.driver('click btn_mode1');
    await phone.driver('tap');
    report('perspective', await sampleFrames(phone));
    await phone.close();
  }
}

const server = await startServer(dist);
try {
  download();
  await startTimes(server.url);
  console.log('frames (headless chromium, software WebGL):');
  await frameFigures(server.url);
} finally {
  await server.close();
}
