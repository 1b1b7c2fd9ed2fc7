'use strict';
// Serves the browser version's folder (build/web/site) on 127.0.0.1, for ./play --web and the web tests.
//   node tools/web-serve.js [--port N] [--quiet] DIR [MORE_DIRS...]
// A file is looked for in each folder in turn (the tests add a folder of scripts). Prints
// "serving http://127.0.0.1:PORT/" once it listens (port 0 takes a free one); Ctrl-C stops it.
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.script': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

function serve(dirs, port, quiet) {
  const roots = dirs.map((d) => path.resolve(d));
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    for (const root of roots) {
      const file = path.join(root, path.normalize(name));
      // Nothing outside the served folders, whatever the address says.
      if (file !== root && !file.startsWith(root + path.sep)) continue;
      let stat;
      try {
        stat = fs.statSync(file);
      } catch (error) {
        continue;
      }
      if (!stat.isFile()) continue;
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') {
        response.end();
      } else {
        fs.createReadStream(file).pipe(response);
      }
      return;
    }
    if (!quiet) console.error(`web-serve: not found: ${name}`);
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  let port = 8080, quiet = false;
  const dirs = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--quiet') quiet = true;
    else dirs.push(args[i]);
  }
  if (!dirs.length || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node tools/web-serve.js [--port N] [--quiet] DIR [MORE_DIRS...]');
    process.exit(2);
  }
  serve(dirs, port, quiet).then((server) => {
    console.log(`serving http://127.0.0.1:${server.address().port}/`);
  }, (error) => {
    console.error(`web-serve: cannot listen on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
