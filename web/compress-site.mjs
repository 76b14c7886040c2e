// Writes brotli (.br) and gzip (.gz) copies of the browser game's large files beside them, for a server
// that sends them with Content-Encoding to browsers that accept it (web/serve.mjs does).
//   node web/compress-site.mjs SITE
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const site = process.argv[2];
if (!site) {
  console.error("usage: node web/compress-site.mjs SITE");
  process.exit(2);
}
for (const name of ["pinband.wasm", "pinband.data", "pinband.js"]) {
  const path = join(site, name);
  const body = readFileSync(path);
  const br = brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  const gz = gzipSync(body, { level: 9 });
  writeFileSync(path + ".br", br);
  writeFileSync(path + ".gz", gz);
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`${name}: ${mb(body.length)} MB, brotli ${mb(br.length)} MB, gzip ${mb(gz.length)} MB`);
}
