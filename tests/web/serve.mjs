// Serves the browser build on 127.0.0.1 only: node serve.mjs ROOT [PORT] [SCRIPTS_DIR...].
// ROOT is build/web; the script folders (tests/scripts, then tests/web/scripts) are served
// under /scripts/, the first that holds a name winning, so that
// index.html?script=scripts/NAME.heist plays an automation script. Prints the address.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.heist': 'text/plain; charset=utf-8',
  '.second': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// A request's path inside one folder, or null: no way out of it by "..", a link or a NUL.
function inside(root, urlPath) {
  let path;
  try { path = decodeURIComponent(urlPath); } catch { return null; }
  if (path.includes('\0')) return null;
  const full = normalize(join(root, path));
  return full === root || full.startsWith(root + sep) ? full : null;
}

async function isFile(file) {
  try { return (await stat(file)).isFile(); } catch { return false; }
}

export function serve(rootDir, port = 8765, scriptsDirs = [], host = '127.0.0.1') {
  const root = resolve(rootDir);
  const scripts = [].concat(scriptsDirs).filter(Boolean).map((d) => resolve(d));
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = null;
    if (url.pathname.startsWith('/scripts/')) {
      for (const dir of scripts) {
        const f = inside(dir, url.pathname.slice(8));
        if (f && await isFile(f)) { file = f; break; }
      }
    } else {
      file = inside(root, url.pathname === '/' ? '/index.html' : url.pathname);
    }
    try {
      if (!file || !(await isFile(file))) throw new Error('not a file');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root = 'build/web', port = '8765', ...scriptsDirs] = process.argv.slice(2);
  const server = await serve(root, Number(port), scriptsDirs.length ? scriptsDirs : ['tests/scripts']);
  const { port: bound } = server.address();
  console.log(`heist: the browser build is at http://127.0.0.1:${bound}/ (Ctrl+C stops)`);
  console.log(`heist: a script plays at http://127.0.0.1:${bound}/index.html?script=scripts/demo.heist`);
}
