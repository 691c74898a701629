// A phone for the browser tests: Debian's chromium, headless, emulating a 390x844 touch screen
// at devicePixelRatio 3, and a loopback server of the built page. The game is reached through
// window.tumbleroost (the driver and the first-frame promise); touches go through the
// browser's own touch input at the places the game draws its buttons.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CANVAS = { width: 720, height: 1280 };
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Bounds in frames of the page (animation frames), so a stuck game fails instead of hanging;
// conditions are looked at every few frames.
const MAX_WAIT_FRAMES = 900;
const CHECK_EVERY = 3;
// A screen ignores presses for 0.35 s after it appears, so that a tap aimed at the screen before
// never lands on it: a finger waits this many frames (half a second at 60 a second) first.
const PRESS_GUARD_FRAMES = 30;

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on a free loopback port; close() drops open connections too.
export async function startServer(folder) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    response.end(readFileSync(file));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () =>
      new Promise((resolve) => {
        if (!server.listening) return resolve();
        server.close(() => resolve());
        for (const socket of sockets) socket.destroy();
      }),
  };
}

export function browserArguments() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export class Phone {
  static async launch() {
    const profile = mkdtempSync(path.join(tmpdir(), 'tumbleroost-chromium-'));
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: profile,
      args: browserArguments(),
    });
    const phone = new Phone(browser, profile);
    phone.page = await phone.newPage();
    return phone;
  }

  constructor(browser, profile) {
    this.browser = browser;
    this.profile = profile;
    this.logs = [];
  }

  async newPage() {
    const page = await this.browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await this.browser.userAgent() });
    page.on('console', (message) => this.logs.push(message.text()));
    page.on('pageerror', (error) => this.logs.push('page error: ' + error.message));
    return page;
  }

  // Navigates to `url` and waits for the game's first drawn frame.
  async open(url) {
    await this.page.goto(url);
    await waitForGame(this.page);
  }

  async openTab(url) {
    const page = await this.newPage();
    await page.goto(url);
    await page.waitForFunction(() => Boolean(window.tumbleroost && window.tumbleroost.ready));
    return page;
  }

  async close() {
    await this.browser.close();
    rmSync(this.profile, { recursive: true, force: true });
  }

  // One driver command, answered as --driver answers it; a failed command throws.
  async driver(line) {
    const answer = await this.page.evaluate((command) => window.tumbleroost.driver(command), line);
    if (!answer.ok) throw new Error(`driver '${line}': ${answer.error}`);
    return answer;
  }

  async active(name) {
    return (await this.driver(`active ${name}`)).active;
  }

  async state() {
    return (await this.driver('state')).state;
  }

  async prefs() {
    return (await this.driver('prefs')).prefs;
  }

  // Waits `count` frames of the page: each animation frame runs one frame of the game.
  async frames(count) {
    await this.page.evaluate(
      (n) =>
        new Promise((resolve) => {
          const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
          next(n);
        }),
      count,
    );
  }

  // Waits frame by frame until `condition` holds.
  async until(condition, frames = MAX_WAIT_FRAMES) {
    for (let frame = 0; frame < frames; frame += CHECK_EVERY) {
      if (await condition()) return;
      await this.frames(CHECK_EVERY);
    }
    throw new Error(`not reached within ${frames} frames: ${condition}\n${this.logs.slice(-20).join('\n')}`);
  }

  async untilActive(name) {
    await this.until(() => this.active(name));
  }

  // Waits until `name` is on screen and takes presses.
  async untilPressable(name) {
    await this.untilActive(name);
    await this.frames(PRESS_GUARD_FRAMES);
  }

  // The CSS pixel of a canvas point, through the letterbox the game draws in.
  async cssPoint(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / CANVAS.width, box.height / CANVAS.height);
    return {
      x: box.left + (box.width - CANVAS.width * scale) / 2 + x * scale,
      y: box.top + (box.height - CANVAS.height * scale) / 2 + y * scale,
    };
  }

  // A finger on the screen for one frame of the game, lifted in the next.
  async touch(point) {
    await this.page.touchscreen.touchStart(point.x, point.y);
    await this.frames(1);
    await this.page.touchscreen.touchEnd();
    await this.frames(1);
  }

  // A tap in the middle of where the game drew the UI object `name`.
  async tapObject(name) {
    const found = await this.driver(`find ${name}`);
    assert(found.active, `${name} is on screen`);
    assert(found.rect, `${name} is drawn on the canvas`);
    const [x, y, w, h] = found.rect;
    await this.touch(await this.cssPoint(x + w / 2, y + h / 2));
  }

  // Taps the middle of the screen once the character runs, a different while into each
  // attempt, waits to see whether the jump cleared the gap, and tries again after a miss; true
  // once the score passes `score`.
  async jumpUntilScore(score, attempts = 60) {
    const centre = await this.cssPoint(CANVAS.width / 2, CANVAS.height / 2);
    for (let attempt = 0; attempt < attempts; ++attempt) {
      // A miss is followed by a pause before the next attempt: the tap waits for the run.
      await this.untilActive('objectCharacter');
      const before = await this.state();
      if (before.m_currentScore > score) return true;
      await this.frames(5 + ((attempt * 11) % 97));
      await this.touch(centre);
      for (let frame = 0; frame < 240; frame += CHECK_EVERY) {
        const now = await this.state();
        if (now.m_currentScore > score) {
          this.jumpAttempts = attempt + 1;
          return true;
        }
        if (now.m_currentAttempts !== before.m_currentAttempts) break;
        await this.frames(CHECK_EVERY);
      }
    }
    return false;
  }

  // The phone's back button: one step back in the page's history.
  async back() {
    await this.page.evaluate(() => history.back());
  }

  // Resolves once the page has been left for `url` (the back button's own popstate is not it).
  left(url) {
    return new Promise((resolve) => {
      const page = this.page;
      const onNavigated = (frame) => {
        if (frame === page.mainFrame() && frame.url() === url) {
          page.off('framenavigated', onNavigated);
          resolve();
        }
      };
      page.on('framenavigated', onNavigated);
    });
  }

  // Resolves once every change to the stores is in IndexedDB.
  async storageWritten() {
    await this.page.evaluate(() => window.tumbleroost.written());
  }

  // The screen as the phone shows it, scaled to 720 pixels across (the size of the pictures
  // in docs/).
  async screenshot(file, page = this.page) {
    const scale = 720 / (PHONE.width * PHONE.deviceScaleFactor);
    await page.screenshot({ path: file, clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height, scale } });
  }
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

export async function waitForGame(page) {
  await page.waitForFunction(() => Boolean(window.tumbleroost && window.tumbleroost.ready));
  await page.evaluate(() => window.tumbleroost.ready);
}
