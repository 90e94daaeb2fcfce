// The browser build's figures (not tests): the download's compressed sizes.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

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

export async function figures({ web }) {
  return `figures: the download\n${sizes(web)}\n`;
}
