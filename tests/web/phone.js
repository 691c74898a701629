// A phone for the browser tests: Debian's chromium, headless, emulating a 390x844 touch screen
// at devicePixelRatio 3, and a loopback server of the built page. The game is reached through
// window.tumbleroost (the driver and the first-frame promise); touches go through the
// browser's own touch input at the places the game draws its buttons.
//
// Once the page has drawn its first frame the phone holds the game's clock (tumbleroost.hold):
// the game then moves only by the driver's steps, a fixed 1/60 s each, so what a test waits for
// is counted in frames of the game and states of the game, however busy the machine is.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CANVAS = { width: 720, height: 1280 };
// The jump mode as the stage builds it (JumpStage.cpp, PWCharacter.h): the character's first
// jump rises at 15 units a second, a second tap in the air at 12.5, under 1.2 times the world's
// gravity; its round body (radius 1.1) passes the barrier column (at x 1.2, 2.2 wide) between
// the top barrier's lower edge, 2.86 below its origin, and the bottom one's upper edge, 2.86
// above its own; `margin` keeps the body clear of them, `tapSpacing` (frames) the two taps apart.
// A tap is planned only on the ground (a character dropped in for the next attempt falls first).
const JUMP = {
  rise: 15,
  airRise: 12.5,
  gravity: 1.2 * 9.81,
  columnX: 1.2,
  reach: 1.1 + 1.1,
  edge: 2.86,
  radius: 1.1,
  margin: 0.3,
  tapSpacing: 8,
  // Running on the ground: up or down by less than this a frame.
  still: 0.01,
};
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Bounds in frames of the game, so a stuck game fails instead of hanging; conditions are
// looked at every few frames.
const MAX_WAIT_FRAMES = 900;
const CHECK_EVERY = 3;
// A screen ignores presses for 0.35 s after it appears, so that a tap aimed at the screen before
// never lands on it: a finger waits this many frames (half a second of the game) after it sees
// the screen.
const PRESS_GUARD_FRAMES = 30;
// Loading and starting the page, in wall-clock time: a bound for a stuck page on a busy machine,
// not a wait.
const PAGE_TIMEOUT_MS = 180000;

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
  // holdClock: false leaves the game on the page's own frames (for measuring them).
  static async launch({ holdClock = true } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), 'tumbleroost-chromium-'));
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: profile,
      args: browserArguments(),
      protocolTimeout: PAGE_TIMEOUT_MS,
    });
    const phone = new Phone(browser, profile, holdClock);
    phone.page = await phone.newPage();
    return phone;
  }

  constructor(browser, profile, holdClock) {
    this.browser = browser;
    this.profile = profile;
    this.holdClock = holdClock;
    this.logs = [];
  }

  async newPage() {
    const page = await this.browser.newPage();
    page.setDefaultTimeout(PAGE_TIMEOUT_MS);
    await page.emulate({ viewport: PHONE, userAgent: await this.browser.userAgent() });
    page.on('console', (message) => this.logs.push(message.text()));
    page.on('pageerror', (error) => this.logs.push('page error: ' + error.message));
    return page;
  }

  // Navigates to `url`, waits for the game's first drawn frame and holds the game's clock.
  async open(url) {
    await this.page.goto(url);
    await waitForGame(this.page);
    if (this.holdClock) await this.hold(true);
  }

  // Held, the game moves only by the driver's steps; released, by the page's animation frames.
  async hold(held) {
    await this.page.evaluate((on) => window.tumbleroost.hold(on), held);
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

  // Runs `count` frames of the game (on the held clock), each one shown.
  async frames(count) {
    await this.driver(`step ${count}`);
  }

  // The number of the game's last frame.
  async frame() {
    return (await this.driver('step 0')).frame;
  }

  // Hands the game to the page's animation frames for `count` of them, then holds its clock
  // again, in the last of them.
  async releaseFor(count) {
    await this.page.evaluate(
      (n) =>
        new Promise((resolve) => {
          const next = (left) => {
            if (left > 0) return requestAnimationFrame(() => next(left - 1));
            window.tumbleroost.hold(true);
            resolve();
          };
          window.tumbleroost.hold(false);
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

  // A finger on the screen for one frame of the game, lifted in the next. The browser has
  // dispatched each touch event when puppeteer's call returns; the game takes it in the next
  // frame.
  async touch(point) {
    await this.page.touchscreen.touchStart(point.x, point.y);
    await this.frames(1);
    await this.page.touchscreen.touchEnd();
    await this.frames(1);
  }

  // A tap in the middle of where the game drew the UI object `name`, once it takes presses.
  async tapObject(name) {
    await this.untilPressable(name);
    const found = await this.driver(`find ${name}`);
    assert(found.active, `${name} is on screen`);
    assert(found.rect, `${name} is drawn on the canvas`);
    const [x, y, w, h] = found.rect;
    await this.touch(await this.cssPoint(x + w / 2, y + h / 2));
  }

  // Taps the middle of the screen at the moment a jump (with a second tap in the air when one
  // is not enough) clears the swinging gap, the moment forecast from the game's state frame by
  // frame; follows the jump until the score passes `score` or the attempt ends, and tries again
  // after a miss; true once the score passed.
  async jumpUntilScore(score, attempts = 30) {
    const centre = await this.cssPoint(CANVAS.width / 2, CANVAS.height / 2);
    for (let attempt = 0; attempt < attempts; ++attempt) {
      const before = await this.state();
      if (before.m_currentScore > score) return true;
      const plan = await this.runUntilJumpClears(before.m_currentAttempts);
      if (!plan) continue;
      await this.touch(centre);
      if (plan.secondTap) {
        // The first tap's two frames are behind: the second jump starts `secondTap` frames
        // after the first.
        await this.frames(plan.secondTap - 2);
        await this.touch(centre);
      }
      const ended = async () => {
        const now = await this.state();
        return now.m_currentScore > score || now.m_currentAttempts !== before.m_currentAttempts;
      };
      await this.until(ended);
      if ((await this.state()).m_currentScore > score) {
        this.jumpAttempts = attempt + 1;
        return true;
      }
    }
    return false;
  }

  // Steps frame by frame until a jump starting in the next frame would carry the character,
  // running on the ground, through the gap, and answers the plan ({ secondTap: frames after the first, or
  // 0 }); null if the attempt numbered `attempts` ends first. The frames are stepped and looked
  // at inside the page, without a round trip each.
  async runUntilJumpClears(attempts) {
    const plan = await this.page.evaluate(
      (attempt, jump, frames) => {
        const driver = window.tumbleroost.driver;
        const dt = 1 / 60;
        // The gap swings between the lowest and highest places it has been seen to turn at, at
        // the speed last seen going each way.
        const swing = (window.tumbleroostSwing ||= { low: Infinity, high: -Infinity, turns: 0, up: 0, down: 0 });
        const gapAfter = (gap, speed) => {
          let place = gap;
          let velocity = speed;
          return () => {
            place += velocity * dt;
            if (swing.turns >= 2 && (place > swing.high || place < swing.low)) {
              velocity = velocity > 0 ? -(swing.down || velocity) : swing.up || -velocity;
            }
            return place;
          };
        };
        // Whether a jump from (x, y) at `speed`, with a second tap `second` frames after the
        // first (0: none), clears the gap now at `gap`, `room` from its middle to either side.
        const clears = (x, y, speed, gap, gapSpeed, room, second) => {
          const nextGap = gapAfter(gap, gapSpeed);
          let height = y;
          let rise = jump.rise;
          for (let frame = 1; frame < 240; ++frame) {
            if (frame === second) rise = jump.airRise;
            height += rise * dt;
            rise -= jump.gravity * dt;
            const along = x + speed * frame * dt;
            const middle = nextGap();
            if (height < y) return false;
            if (along > jump.columnX + jump.reach) return true;
            if (along > jump.columnX - jump.reach && Math.abs(height - middle) > room) return false;
          }
          return false;
        };
        const plans = [0];
        for (let second = jump.tapSpacing; second < 100; second += 2) plans.push(second);
        let last = null;
        for (let frame = 0; frame < frames; ++frame) {
          const character = driver('find objectCharacter');
          const top = driver('find objectTop').position[1];
          const bottom = driver('find objectBottom').position[1];
          if (driver('state').state.m_currentAttempts !== attempt) return null;
          const gap = (top + bottom) / 2;
          const room = (top - bottom) / 2 + jump.edge - jump.radius - jump.margin;
          const [x, y] = character.position;
          if (last) {
            const gapSpeed = (gap - last.gap) / dt;
            if (last.gapSpeed && gapSpeed && Math.sign(gapSpeed) !== Math.sign(last.gapSpeed)) {
              swing.turns++;
              swing.low = Math.min(swing.low, gap);
              swing.high = Math.max(swing.high, gap);
            }
            if (gapSpeed > 0) swing.up = gapSpeed;
            if (gapSpeed < 0) swing.down = gapSpeed;
            const speed = (x - last.x) / dt;
            const running = character.active && speed > 0 && Math.abs(y - last.y) < jump.still;
            if (running && x < jump.columnX - jump.reach) {
              // The jump starts in the next frame.
              const from = [x + speed * dt, y, speed, gap + gapSpeed * dt, gapSpeed, room];
              const second = plans.find((tap) => clears(...from, tap));
              if (second !== undefined) return { secondTap: second };
            }
            last = { x, y, gap, gapSpeed };
          } else {
            last = { x, y, gap, gapSpeed: 0 };
          }
          driver('step 1');
        }
        throw new Error(`no attempt ran within ${frames} frames`);
      },
      attempts,
      JUMP,
      MAX_WAIT_FRAMES,
    );
    return plan;
  }

  // The phone's back button: one step back in the page's history, resolved once the page has
  // seen it (the game takes it in its next frame).
  async back() {
    await this.page.evaluate(
      () =>
        new Promise((resolve) => {
          window.addEventListener('popstate', () => resolve(), { once: true });
          history.back();
        }),
    );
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
  await page.waitForFunction(() => window.tumbleroost && window.tumbleroost.firstFrameMs !== undefined, {
    timeout: PAGE_TIMEOUT_MS,
  });
}
