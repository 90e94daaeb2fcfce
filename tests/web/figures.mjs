// The browser build's figures (not tests; make test-web prints them and keeps them in
// build/web-test/figures.txt): the download's compressed sizes, the time to the first drawn
// frame in headless Chromium beside the desktop's cold start, mission 16's live chase frame in
// Chromium beside the desktop window under Xvfb at 1280x720 (both step, draw and the GPU
// finished), and the page's memory after that chase. The desktop's figures come from
// bench_window in the same run when the release build has it.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { DESKTOP, launch } from './browser.mjs';

const MB = 1024 * 1024;
export function sizes(web) {
  const rows = [];
  let gz = 0, br = 0, raw = 0;
  for (const f of ['heist.wasm', 'heist.data', 'heist.js', 'index.html', 'page.js', 'sw.js']) {
    const bytes = readFileSync(join(web, f));
    const g = gzipSync(bytes, { level: 9 }).length;
    const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length; gz += g; br += b;
    rows.push(`  ${f.padEnd(11)} ${(bytes.length / MB).toFixed(2).padStart(6)} MB, gzip ${(g / MB).toFixed(2)} MB, brotli ${(b / MB).toFixed(2)} MB`);
  }
  rows.push(`  all         ${(raw / MB).toFixed(2).padStart(6)} MB, gzip ${(gz / MB).toFixed(2)} MB, brotli ${(br / MB).toFixed(2)} MB (budget 20 MB compressed)`);
  return rows.join('\n');
}

// bench_window's counters for one benchmark, under Xvfb at 1280x720; null without the build.
function desktopBench(root, filter) {
  const bench = join(root, 'build/release/bench/bench_window');
  if (!existsSync(bench)) return null;
  try {
    const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', bench,
      `--benchmark_filter=${filter}`, '--benchmark_format=json'], { cwd: root, encoding: 'utf8', timeout: 300_000, stdio: ['ignore', 'pipe', 'ignore'] });
    const run = JSON.parse(out).benchmarks.find((b) => !b.error_occurred);
    return run || null;
  } catch (e) {
    console.log(`figures: bench_window ${filter}: ${String(e.message).split('\n')[0]}`);
    return null;
  }
}

async function firstFrameMs(ctx, base) {
  const page = ctx.pages()[0] || await ctx.newPage();
  await page.goto(base + 'index.html');
  await page.waitForFunction(() => window.heist && window.heist.firstFrameMs !== null, null, { timeout: 60_000 });
  return page.evaluate(() => window.heist.firstFrameMs);
}

export async function figures({ root, web, base, profile }) {
  const out = ['figures: the download', sizes(web)];

  const ctx = await launch(profile, DESKTOP);
  try {
    const cold = await firstFrameMs(ctx, base);
    const warm = await firstFrameMs(ctx, base);
    const desk = desktopBench(root, 'BM_ColdStartToFirstFrame');
    out.push('figures: the first drawn frame (the consent screen) at 1280x720',
      `  headless Chromium: ${cold.toFixed(0)} ms on a new profile, ${warm.toFixed(0)} ms from the offline copy (from the address opened)`,
      `  desktop window under Xvfb: ${desk ? (desk.median_ms ?? desk.real_time).toFixed(0) + ' ms cold start (bench_window)' : 'not measured (no build/release/bench/bench_window)'}`);

    const page = ctx.pages()[0];
    await page.goto(base + 'index.html?script=scripts/web_bench_chase16.heist&size=1280x720&nosw=1');
    await page.waitForFunction(() => window.heist.exitStatus !== null, null, { timeout: 300_000 });
    const lines = await page.evaluate(() => window.heist.lines);
    const line = lines.find((l) => l.startsWith('bench-chase:'));
    const m = line && /median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(line);
    const chase = desktopBench(root, 'BM_Mission16Frame/0/');
    out.push('figures: mission 16, a live chase, 300 frames at 1280x720, low quality (step, draw, GPU finished)');
    out.push(`  headless Chromium (SwiftShader): ${m ? `median ${m[1]} ms, p99 ${m[2]} ms` : 'not measured: ' + lines.slice(-2).join(' | ')}`);
    if (chase && m) {
      out.push(`  desktop window under Xvfb (llvmpipe): median ${chase.median_ms.toFixed(2)} ms, processor ${chase.cpu_median_ms?.toFixed(2)} ms`);
      out.push(`  ratio browser/desktop (median): ${(Number(m[1]) / chase.median_ms).toFixed(2)} (budget 1.5)`);
    } else out.push('  desktop window: not measured (no build/release/bench/bench_window)');

    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Performance.enable');
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
    const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
    out.push('figures: the page\'s memory after the chase',
      `  WebAssembly memory ${(wasm / MB).toFixed(0)} MB (it only grows: the peak), JavaScript heap ${(metrics.JSHeapTotalSize / MB).toFixed(0)} MB`);
  } finally { await ctx.close(); }
  return out.join('\n') + '\n';
}
