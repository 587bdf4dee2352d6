// A small static file server for the web build, on this machine only (127.0.0.1).
//   node tests/web/serve.mjs build/web 8080     # prints the address; port 0 picks a free one
// Imported by the browser tests, which start it on a free port.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.json': 'application/json',
};

// Serves `folder` at http://127.0.0.1:port/. `options.refuse(path)` may name files to answer
// with 404 (the tests' failed downloads), `options.transform(path, body)` may change what is
// sent (a new build). `options.isolated` sends the headers that make the page cross-origin
// isolated, so its clock (performance.now) counts in 5 us steps instead of 100 us (the
// benchmark's per-frame figures need it). Resolves to {server, url}.
export function serve(folder, port = 0, options = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      if (options.refuse && options.refuse(path)) throw new Error('refused');
      let body = await readFile(file);
      if (options.transform) body = options.transform(path, body);
      const headers = {'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache'};
      if (options.isolated) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    }
  });
  return new Promise((done) => {
    server.listen(port, '127.0.0.1', () => {
      done({server, url: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = 'build/web', port = '8080'] = process.argv.slice(2);
  const {url} = await serve(folder, Number(port));
  console.log(`serving ${folder} at ${url} (Ctrl-C stops)`);
}
