// Starts the machine's Chromium for the browser build's tests through playwright-core: never a
// browser download. The executable is HEIST_CHROMIUM, else `chromium` on PATH.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

// WebGL 2 in headless Chromium without a GPU comes from SwiftShader through ANGLE; naming both
// keeps Chromium from warning that the fallback is going away. The background-networking
// flags keep it from calling out (the tests' machine has no network but the loopback).
export const FLAGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--no-first-run', '--disable-default-apps',
  '--autoplay-policy=no-user-gesture-required',
];

export function chromiumPath() {
  if (process.env.HEIST_CHROMIUM) return process.env.HEIST_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (scripts/setup.sh --web installs it; HEIST_CHROMIUM names another)');
  }
}

// A phone held sideways: 914x411 CSS pixels at 2.625, a 2400x1080 screen, with touch.
export const PHONE = { viewport: { width: 914, height: 411 }, deviceScaleFactor: 2.625,
                       isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

// A browser on a profile folder of its own (kept across restarts when the test reuses it).
// Playwright passes --no-sandbox itself; the tests add nothing that weakens the browser further.
export async function launch(profileDir, device = DESKTOP, extra = {}) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(), headless: true, args: FLAGS, ...device, ...extra,
  });
}
