// The browser build's tests (make test-web): the game in the machine's headless Chromium,
// driven by playwright-core. node run.mjs [NAME...] runs only the named tests. Each test
// prints "ok NAME" or "FAIL NAME: why"; the run ends with "web: N passed, M failed" and the
// figures go to build/web-test/figures.txt beside the screenshots.
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { DESKTOP, FLAGS, PHONE, chromiumPath, launch } from './browser.mjs';
import { serve } from './serve.mjs';
import { richness } from './png.mjs';
import { figures } from './figures.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const WEB = join(ROOT, 'build/web');
const OUT = join(ROOT, 'build/web-test');
// Storage belongs to the origin: a test that restarts the browser needs the same port.
const PORT = Number(process.env.HEIST_WEB_PORT || 8790);
const BASE = `http://127.0.0.1:${PORT}/`;
const SCRIPT_TIMEOUT = 180_000;

mkdirSync(OUT, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'heist-web-'));
const profile = (name) => join(scratch, name);

// --- the page ---------------------------------------------------------------------------
async function open(ctx, query = '') {
  const page = ctx.pages()[0] || await ctx.newPage();
  page.heistLog = [];
  page.on('console', (m) => page.heistLog.push(m.text()));
  page.on('pageerror', (e) => page.heistLog.push('pageerror: ' + e.message));
  await page.goto(BASE + 'index.html' + query);
  return page;
}
const state = (page) => page.evaluate(() => window.heist.state());
async function firstFrame(page, timeout = 60_000) {
  await page.waitForFunction(() => window.heist && window.heist.firstFrameMs !== null, null, { timeout });
}
async function until(page, what, fn, arg, timeout = 30_000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch {
    throw new Error(`${what} within ${timeout / 1000} s (the page said: ${page.heistLog.slice(-5).join(' | ')})`);
  }
}
const sceneIs = (page, name, timeout) =>
  until(page, `the scene ${name}`, (n) => window.heist.state().scene === n, name, timeout);

// Where an interface object is in the page's CSS pixels; null when it is not shown.
async function locate(page, path) {
  return page.evaluate((p) => {
    const r = window.heist.rect(p);
    if (!r) return null;
    const c = document.getElementById('canvas').getBoundingClientRect();
    const [sw, sh] = r.screen;
    return { x: c.left + (r.x + r.w / 2) / sw * c.width, y: c.top + (sh - r.y - r.h / 2) / sh * c.height };
  }, path);
}
async function tap(page, path, timeout = 20_000) {
  await until(page, `${path} shown`, (p) => window.heist.rect(p) !== null, path, timeout);
  const at = await locate(page, path);
  await press(page, at);
}
async function shot(page, name) {
  const file = join(OUT, name + '.png');
  await page.screenshot({ path: file });
  const r = richness(readFileSync(file));
  if (!r.rich) throw new Error(`${name}.png rich (at least 24 colours, none over 0.75), got ${r.colours} colours, the commonest over ${r.share.toFixed(2)}`);
  return r;
}
// A full-screen ad is closed as a player does: its X, in the top right corner once it shows.
async function closeAd(page, shotName, appearWithin = 5000) {
  // An app-open ad comes a moment after the screen it opens over.
  await page.waitForFunction(() => window.heist.state().fullScreenAd !== undefined, null, { timeout: appearWithin, polling: 100 }).catch(() => {});
  for (let i = 0; i < 30; i++) {
    const s = await state(page);
    if (s.fullScreenAd === undefined) return;
    if (i === 0 && shotName) await page.screenshot({ path: join(OUT, shotName + '.png') });
    const vp = page.viewportSize();
    const side = Math.max(24, 0.08 * Math.min(vp.width, vp.height) * PHONE.deviceScaleFactor) / PHONE.deviceScaleFactor;
    await press(page, { x: vp.width - side * 0.75, y: side * 0.75 });
    await page.waitForTimeout(500);
  }
  throw new Error('the full-screen ad closed by its X');
}
// A finger's tap as a player's lasts: down for about a tenth of a second, then up.
async function press(page, at) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 0 }] });
  await new Promise((r) => setTimeout(r, 120));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
// A finger through the DevTools protocol: down, moved in steps, up.
async function drag(page, from, to, ms, id = 0) {
  const cdp = await page.context().newCDPSession(page);
  const steps = Math.max(2, Math.round(ms / 50));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y, id }] });
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: [{ x: from.x + (to.x - from.x) * Math.min(1, t * 3), y: from.y + (to.y - from.y) * Math.min(1, t * 3), id }] });
    await new Promise((r) => setTimeout(r, ms / steps));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Plays tests/scripts/NAME.heist (and NAME.second after it, on the same storage) in the page;
// judged by the runner's closing line and the exit status it reports.
async function playScript(ctx, name, file = name + '.heist') {
  const page = await open(ctx, `?script=scripts/${file}&nosw=1`);
  await until(page, `${file} to finish`, () => window.heist.exitStatus !== null, null, SCRIPT_TIMEOUT);
  const { exitStatus, lines, syncPending } = await page.evaluate(() => window.heist);
  const closing = [...lines].reverse().find((l) => /^\d+ passed, \d+ failed$/.test(l));
  const said = lines.filter((l) => /expected|error|stopped/.test(l)).slice(-3).join(' | ');
  if (exitStatus !== 0 || !closing || !/ 0 failed$/.test(closing))
    throw new Error(`${file}: exit ${exitStatus}, closing line "${closing || 'none'}" ${said}`);
  // The promise: once the frame ended and the sync after it reported done, the write is kept.
  await until(page, 'the data folder synced', () => !window.heist.syncPending && window.heist.syncsDone > 0, null, 10_000);
  await page.close();
  return { closing, syncPending };
}
async function playWithSecond(device, name) {
  const ctx = await launch(profile(name), device);
  try {
    let r = await playScript(ctx, name);
    if (existsSync(join(ROOT, 'tests/scripts', name + '.second'))) r = await playScript(ctx, name, name + '.second');
    return r.closing;
  } finally { await ctx.close(); }
}
function deviceFor(name) {
  const text = readFileSync(join(ROOT, 'tests/scripts', name + '.heist'), 'utf8');
  return /^# heist-args:.*--phone/m.test(text) ? PHONE : DESKTOP;
}

// A browser of our own start, so that it can be killed: its DevTools port on the loopback.
async function startOwnBrowser(dir) {
  const port = 9400 + Math.floor(Math.random() * 500);
  const args = ['--headless=new', `--user-data-dir=${dir}`, `--remote-debugging-port=${port}`,
                '--remote-debugging-address=127.0.0.1', ...FLAGS, 'about:blank'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium will not start as root without it
  const child = spawn(chromiumPath(), args, { stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    try {
      const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
      return { child, browser, ctx: browser.contexts()[0] };
    } catch { await new Promise((r) => setTimeout(r, 200)); }
  }
  child.kill('SIGKILL');
  throw new Error('the browser did not start');
}
const exited = (child) => new Promise((r) => (child.exitCode !== null ? r() : child.once('exit', r)));

// --- the tests --------------------------------------------------------------------------
const tests = [];
const test = (name, fn) => tests.push({ name, fn });
const shared = {};  // the phone session the life-cycle tests play in

for (const name of ['career_mission01_win', 'locks_safe_phone', 'market_sell_and_buy',
                    'safehouse_furnish', 'freemode_roam']) {
  test(`script ${name}`, () => playWithSecond(deviceFor(name), name));
}

test('first frame at 1280x720', async () => {
  const ctx = await launch(profile('desktop'), DESKTOP);
  try {
    const page = await open(ctx);
    await firstFrame(page);
    await until(page, 'the consent screen', () => window.heist.state().scene === 'Startup');
    await page.waitForTimeout(1500);
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    if (size[0] !== 1280 || size[1] !== 720) throw new Error(`a 1280x720 canvas, got ${size}`);
    await shot(page, 'desktop-consent');
  } finally { await ctx.close(); }
});

// A phone: consent, menu and a level by touch, then the page's life in that level.
test('phone: consent, menu and mission 1 by touch', async () => {
  const ctx = await launch(profile('phone'), PHONE);
  shared.ctx = ctx;
  const page = shared.page = await open(ctx);
  await firstFrame(page);
  const size = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio, navigator.maxTouchPoints]);
  if (Math.abs(size[0] - 2400) > 2 || Math.abs(size[1] - 1080) > 2) throw new Error(`a 2400x1080 canvas, got ${size}`);
  await page.waitForTimeout(1000);
  await shot(page, 'phone-consent');
  await tap(page, 'ConsentCanvas/PrivacyPanel/AcceptButton');
  await sceneIs(page, 'MainMenu');
  await closeAd(page, 'phone-app-open-ad');
  await page.waitForTimeout(500);
  await shot(page, 'phone-menu');
  // The first day's reward panel opens over the menu: taken, then closed.
  await tap(page, 'CalendarCanvas/CalendarPanel/Day1', 5000).catch(() => {});
  await page.waitForTimeout(500);
  await tap(page, 'CalendarCanvas/CalendarPanel/CloseButton', 5000).catch(() => {});
  await page.waitForTimeout(500);
  await tap(page, 'MainCanvas/Entries/PlayButton');
  await page.waitForTimeout(1500);  // the list scrolls to the newest mission first
  await tap(page, 'MainCanvas/MissionList/ScrollView/Viewport/Content/Mission00');
  await tap(page, 'MainCanvas/ObjectivePanel/StartMission');
  await sceneIs(page, 'CareerMode', 60_000).catch(async (e) => {
    await page.screenshot({ path: join(OUT, 'phone-failed.png') });
    throw e;
  });
  await page.waitForTimeout(1000);
  await closeAd(page);
  await page.waitForTimeout(1000);
  // The first job's how-to, then tonight's job, as a player meets them: the job's panel
  // holds the level's time until its Start is pressed.
  await tap(page, 'Panels/TutorialPanel/GotIt', 5000).catch(() => {});
  await page.waitForTimeout(1000);
  await tap(page, 'Panels/ObjectivePanel/StartJob', 5000);
  await page.waitForTimeout(1000);
  await shot(page, 'phone-mission01');
});

test('phone: a finger walks and looks', async () => {
  const page = shared.page;
  if (!page) throw new Error('no level (the test before failed)');
  const vp = page.viewportSize();
  const before = await state(page);
  if (!before.player) throw new Error('no player in ' + JSON.stringify(before));
  // The left half is the stick: a thumb pushed up walks forward.
  await drag(page, { x: vp.width * 0.18, y: vp.height * 0.7 }, { x: vp.width * 0.18, y: vp.height * 0.7 - 60 }, 1500);
  const walked = await state(page);
  const moved = Math.hypot(walked.player[0] - before.player[0], walked.player[2] - before.player[2]);
  if (moved < 0.5) throw new Error(`the player walked at least 0.5 m, got ${moved.toFixed(2)} m`);
  // The right half looks: a finger dragged sideways turns the view.
  await drag(page, { x: vp.width * 0.6, y: vp.height * 0.4 }, { x: vp.width * 0.8, y: vp.height * 0.4 }, 800, 1);
  const looked = await state(page);
  const turned = Math.abs(((looked.yaw - walked.yaw + 540) % 360) - 180);
  if (turned < 5) throw new Error(`the view turned at least 5 degrees, got ${turned.toFixed(1)}`);
  await shot(page, 'phone-walked');
});

test('phone: page hidden stops game time, shown goes on without a jump', async () => {
  const page = shared.page;
  if (!page) throw new Error('no level');
  const setHidden = (h) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, h);
  await setHidden(true);
  await page.waitForTimeout(200);
  const a = await state(page);
  await page.waitForTimeout(2000);
  const b = await state(page);
  if (b.time - a.time > 0.05) throw new Error(`game time stopped while hidden, went on ${(b.time - a.time).toFixed(3)} s`);
  await setHidden(false);
  await page.waitForTimeout(1000);
  const c = await state(page);
  const went = c.time - b.time;
  if (went < 0.5 || went > 1.3) throw new Error(`about 1 s of game time in 1 s shown (no jump), got ${went.toFixed(3)} s`);
  const synced = await page.evaluate(() => window.heist.syncsDone);
  if (synced < 1) throw new Error('the data folder synced on hide');
});

test('phone: the GL context lost and restored mid-level', async () => {
  const page = shared.page;
  if (!page) throw new Error('no level');
  await page.evaluate(() => {
    window.loseIt = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseIt.loseContext();
  });
  await page.waitForTimeout(500);
  const lost = await state(page);
  await page.evaluate(() => window.loseIt.restoreContext());
  await until(page, 'the context rebuilt', () => window.heist.contextRebuilds === 1);
  await page.waitForTimeout(1500);
  const back = await state(page);
  if (back.scene !== 'CareerMode' || !(back.time > lost.time)) throw new Error(`the level goes on, got ${JSON.stringify(back)}`);
  if (page.heistLog.some((l) => /cannot be rebuilt|shader did not build/.test(l))) throw new Error('the rebuild reported an error');
  await shot(page, 'phone-context-restored');
});

test('phone: the back gesture pauses the level', async () => {
  const page = shared.page;
  if (!page) throw new Error('no level');
  if (await page.evaluate(() => window.heist.rect('Panels/PausePanel'))) throw new Error('the pause panel was open before');
  // One press closes only the panel on top (the first job's how-to may still show one): the
  // level pauses within three presses.
  let paused = false;
  for (let press = 0; press < 3 && !paused; press++) {
    await page.goBack();
    paused = await page.waitForFunction(() => window.heist.rect('Panels/PausePanel') !== null, null, { timeout: 2000, polling: 100 })
      .then(() => true, () => false);
  }
  if (!paused) throw new Error('the pause panel within three presses of the back gesture');
  const where = await page.evaluate(() => location.href);
  if (!where.startsWith(BASE)) throw new Error('the page stayed, got ' + where);
  await shot(page, 'phone-paused');
  await shared.ctx.close();
  shared.page = null;
});

test('two tabs: the second waits for the first', async () => {
  const ctx = await launch(profile('tabs'), DESKTOP);
  try {
    const first = await open(ctx, '?nosw=1');
    await firstFrame(first);
    const second = await ctx.newPage();
    second.heistLog = [];
    second.on('console', (m) => second.heistLog.push(m.text()));
    await second.goto(BASE + 'index.html?nosw=1');
    await until(second, 'the waiting card', () => document.getElementById('waiting').classList.contains('shown'));
    await second.waitForTimeout(1000);
    if (await second.evaluate(() => window.heist.started)) throw new Error('the second tab started on the same data');
    await first.close();
    await until(second, 'the second tab starting once the first closed', () => window.heist.firstFrameMs !== null, null, 30_000);
  } finally { await ctx.close(); }
});

test('progress kept across a browser restart', async () => {
  const dir = profile('restart');
  let ctx = await launch(dir, DESKTOP);
  try { await playScript(ctx, 'career_mission01_win'); } finally { await ctx.close(); }
  ctx = await launch(dir, DESKTOP);
  try { await playScript(ctx, 'web_progress_kept'); } finally { await ctx.close(); }
});

test('progress kept across a SIGKILL once synced', async () => {
  const dir = profile('killed');
  let own = await startOwnBrowser(dir);
  try {
    await playScript(own.ctx, 'career_mission01_win');
  } finally {
    own.child.kill('SIGKILL');
    await exited(own.child);
  }
  own = await startOwnBrowser(dir);
  try { await playScript(own.ctx, 'web_progress_kept'); } finally { await own.browser.close(); own.child.kill('SIGKILL'); }
});

test('offline start from the service worker', async () => {
  const ctx = await launch(profile('offline'), DESKTOP);
  try {
    const page = await open(ctx);
    await firstFrame(page);
    await until(page, 'the offline copy', async () => {
      const reg = await navigator.serviceWorker.ready;
      if (!reg.active) return false;
      const names = await caches.keys();
      if (!names.length) return false;
      return (await (await caches.open(names[0])).keys()).length >= 9;
    }, null, 60_000);
    await ctx.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await sceneIs(page, 'Startup');
    const fromWorker = await page.evaluate(() => !!navigator.serviceWorker.controller);
    if (!fromWorker) throw new Error('the page was served by the service worker');
  } finally { await ctx.close(); }
});

// A new build on the server: the open page goes on with the one it started with (even when
// reloaded, the old offline copy serves it), and the next start runs the new one.
test('a new version takes effect at the next start', async () => {
  const copy = join(scratch, 'site');
  cpSync(WEB, copy, { recursive: true });
  const site = await serve(copy, PORT + 1, []);
  const base = `http://127.0.0.1:${PORT + 1}/`;
  const ctx = await launch(profile('update'), DESKTOP);
  try {
    let page = await ctx.newPage();
    await page.goto(base + 'index.html');
    await firstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });
    // The next build: another page script and another version of the offline copy.
    writeFileSync(join(copy, 'page.js'), readFileSync(join(copy, 'page.js'), 'utf8') + "\nwindow.heistBuild = 'next';\n");
    writeFileSync(join(copy, 'sw.js'), readFileSync(join(copy, 'sw.js'), 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    await page.reload();
    await firstFrame(page);
    if (await page.evaluate(() => window.heistBuild)) throw new Error('the old build while a page of it is open, got the new one');
    let waiting = false;
    for (let i = 0; i < 100 && !waiting; i++) {
      waiting = await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting);
      if (!waiting) await page.waitForTimeout(200);
    }
    if (!waiting) throw new Error('the new build installed beside the old one while the page plays');
    await page.close();
    for (let start = 0; start < 5; start++) {
      page = await ctx.newPage();
      await page.goto(base + 'index.html');
      if (await page.evaluate(() => window.heistBuild === 'next')) break;
      await page.close();
      page = null;
      await new Promise((r) => setTimeout(r, 500));
    }
    if (!page) throw new Error('the new build at the next start');
    await firstFrame(page);
  } finally { await ctx.close(); site.close(); }
});

// --- the run ----------------------------------------------------------------------------
const only = process.argv.slice(2);
const server = await serve(WEB, PORT, [join(ROOT, 'tests/scripts'), join(ROOT, 'tests/web/scripts')]);
let passed = 0, failed = 0;
for (const t of tests) {
  if (only.length && !only.some((o) => t.name.includes(o))) continue;
  const started = Date.now();
  try {
    const said = await t.fn();
    passed++;
    console.log(`ok   ${t.name} (${((Date.now() - started) / 1000).toFixed(1)} s)${typeof said === 'string' ? ': ' + said : ''}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${t.name}: ${e.message.split('\n')[0]}`);
  }
}
if (shared.ctx) await shared.ctx.close().catch(() => {});
if (!only.length || only.includes('figures')) {
  try {
    const report = await figures({ root: ROOT, web: WEB, base: BASE, profile: profile('figures') });
    writeFileSync(join(OUT, 'figures.txt'), report);
    console.log(report.trimEnd());
  } catch (e) { console.log('figures: not measured: ' + e.message); }
}
server.close();
rmSync(scratch, { recursive: true, force: true });
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
