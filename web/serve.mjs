// Serves the built browser game on the loopback address: node web/serve.mjs DIR [PORT].
// Only files inside DIR are served; anything else is a 404. A file with a brotli (.br) or gzip (.gz) copy
// beside it (web/compress-site.mjs writes them) goes out as that copy to a browser that accepts it.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 8080);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".ttf": "font/ttf",
};

// Content codings the request accepts (q=0 refuses one).
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header ?? "").split(",")) {
    const [name, ...params] = part.trim().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name.trim().toLowerCase());
  }
  return accepted;
}
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

export function startServer(dir = root, listenPort = port, host = "127.0.0.1") {
  const base = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, "http://localhost");
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error("outside");
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const headers = {
        "Content-Type": types[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-cache",
        Vary: "Accept-Encoding",
      };
      const accepted = acceptedEncodings(req.headers["accept-encoding"]);
      let body = null;
      for (const [name, suffix] of encodings) {
        if (!accepted.has(name)) continue;
        body = await readFile(file + suffix).catch(() => null);
        if (body) {
          headers["Content-Encoding"] = name;
          break;
        }
      }
      body ??= await readFile(file);
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found\n");
    }
  });
  return new Promise((done) => server.listen(listenPort, host, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await startServer();
  const { port: bound } = server.address();
  console.log(`Pinband on http://127.0.0.1:${bound}/ (Ctrl+C stops)`);
}
