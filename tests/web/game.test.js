// The web build in Debian's chromium, headless, as a 390x844 touch phone at 3x: the start's log,
// the first start accepted by taps at the buttons' drawn places, play, a jump that scores, a pole
// mode from the mode list, the back button, the store across a reload, an offline start from the
// service worker, and a second tab refused. The phone holds the game's clock: frames are the game's
// own, stepped by the driver, and the tests wait for states of the game, never wall-clock time.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { Phone, startServer } from './phone.js';

const dist = process.env.TUMBLEROOST_WEB_DIST || path.resolve('../../build/web/dist');
const shots = process.env.TUMBLEROOST_WEB_SHOTS || path.resolve('../../build/web/shots');
mkdirSync(shots, { recursive: true });

let server;
let phone;

before(async () => {
  server = await startServer(dist);
  phone = await Phone.launch();
  await phone.open(server.url);
});

after(async () => {
  await phone?.close();
  await server?.close();
});

test('the canvas fills the phone screen at its pixel density', async () => {
  const size = await phone.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height, css: canvas.getBoundingClientRect().width };
  });
  assert.deepEqual(size, { width: 390 * 3, height: 844 * 3, css: 390 });
});

test('the start logs to the console in one message, and to the captured log line by line', async () => {
  // Lines from the scene's build, the window's opening and the first frame.
  const startLines = ['[info] Audio: playing on', '[info] Window: drawing with', '[info] LoadedTime: '];
  const holding = phone.logs.filter((message) => startLines.some((line) => message.includes(line)));
  assert.equal(holding.length, 1, `one message holds the start's lines:\n${holding.join('\n---\n')}`);
  const lines = holding[0].split('\n');
  for (const line of startLines) assert.ok(lines.some((shown) => shown.startsWith(line)), `${line} shows on a line of its own`);
  const captured = (await phone.driver('log')).lines;
  for (const line of startLines) {
    const payload = line.replace('[info] ', '');
    assert.ok(captured.some((kept) => kept.startsWith(payload)), `${payload} is in the captured log`);
  }
});

test('the page runs the game on its animation frames, one frame each', async () => {
  const first = await phone.frame();
  await phone.releaseFor(10);
  const ran = (await phone.frame()) - first;
  assert.ok(ran > 0 && ran <= 10, `${ran} frames of the game in 10 animation frames`);
});

test('the first start is accepted by taps on the privacy notice', async () => {
  assert.equal(await phone.active('objectPrivacyPolicy'), true);
  await phone.screenshot(path.join(shots, 'web-privacy.png'));
  await phone.tapObject('btn_privacy_accept');
  await phone.tapObject('objectPrivacyPolicyOK');
  await phone.until(async () => !(await phone.active('objectPrivacyPolicy')));
  const prefs = await phone.prefs();
  assert.equal(prefs.PrivacyPolicy, 1);
  assert.equal(await phone.active('btn_play'), true, 'the home screen shows');
  await phone.screenshot(path.join(shots, 'web-home.png'));
});

test('play starts by touch and a jump scores', async () => {
  await phone.tapObject('btn_play');
  await phone.until(async () => (await phone.state()).m_isInGame === true);
  assert.equal((await phone.state()).m_currentScore, -1);
  const scored = await phone.jumpUntilScore(-1);
  assert.ok(scored, 'a tap at the right moment clears the first gap');
  console.log(`scored on attempt ${phone.jumpAttempts}`);
  await phone.screenshot(path.join(shots, 'web-play.png'));
});

test('the mode list takes a touch to a pole mode', async () => {
  await phone.untilPressable('btn_modes');
  await phone.tapObject('btn_modes');
  await phone.untilPressable('objectModeSelect');
  await phone.tapObject('btn_mode1');
  await phone.until(async () => (await phone.state()).m_currentMode === 1);
  assert.equal(await phone.active('objectModeSelect'), false);
  await phone.frames(30);
  await phone.screenshot(path.join(shots, 'web-pole.png'));
});

test('the back button goes home, and at home leaves the page', async () => {
  assert.equal(await phone.active('objectHomeShop'), false, 'the pole mode is on screen');
  await phone.back();
  await phone.untilActive('objectHomeShop');
  assert.equal(phone.page.url(), server.url, 'the page stays while the game goes home');
  await phone.storageWritten();
  const leaving = phone.left('about:blank');
  await phone.back();
  await phone.frames(1);
  await leaving;
});

test('the store survives a reload', async () => {
  await phone.open(server.url);
  const prefs = await phone.prefs();
  assert.equal(prefs.PrivacyPolicy, 1);
  assert.equal(prefs.Mode, 1, 'the last mode played is kept');
  assert.equal(await phone.active('objectPrivacyPolicy'), false);
});

test('a second tab on the same storage is refused and does not start', async () => {
  const second = await phone.openTab(server.url);
  await second.waitForFunction(() => window.tumbleroost && window.tumbleroost.refused === true);
  const notice = await second.$eval('#notice', (note) => ({ hidden: note.hidden, text: note.textContent }));
  assert.equal(notice.hidden, false);
  assert.match(notice.text, /already open in another tab/);
  assert.equal(await second.evaluate(() => window.tumbleroost.started === true), false);
  await phone.screenshot(path.join(shots, 'web-second-tab.png'), second);
  await second.close();
  assert.equal(await phone.active('btn_play'), true, 'the first tab plays on');
});

test('the game starts offline from the service worker', async () => {
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await server.close();
  server.closed = true;
  await phone.open(server.url);
  assert.equal((await phone.prefs()).PrivacyPolicy, 1);
  assert.equal(await phone.page.evaluate(() => navigator.serviceWorker.controller !== null), true);
});
