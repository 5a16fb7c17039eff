// A static file server for the built page (build/web/page), on a local port: what the browser
// test loads the game from. Only files inside the page folder are served. Files go with their
// Content-Length unless `server.sendsLength` is set to false, when they go chunked as a server
// that streams them would send them.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves `root` on 127.0.0.1 at `port` (0: any free port); resolves to the server.
export function Serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.resolve(base, "." + (name === "/" ? "/index.html" : name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-store" };
      if (server.sendsLength) headers["Content-Length"] = bytes.length;
      response.writeHead(200, headers);
      response.end(bytes);
    });
  });
  server.sendsLength = true;
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}
