#!/usr/bin/env bash
# run_web_test.sh NODE SITE REFERENCE CASE: one case of web_test.js, skipped (77) when the site or
# puppeteer-core is not there.
set -euo pipefail
node=$1 site=$2
if [ ! -f "$site/pavrelo.wasm" ]; then
  echo "web test skipped: no site in $site (cmake --preset web && cmake --build --preset web)"
  exit 77
fi
if ! "$node" -e "require.resolve('puppeteer-core')" 2>/dev/null; then
  echo "web test skipped: puppeteer-core is not installed (tools/web-node.sh build/web-node)"
  exit 77
fi
exec "$node" "$(dirname "$0")/web_test.js" "$site" "$3" "$4"
