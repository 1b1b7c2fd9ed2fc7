#!/usr/bin/env bash
# Installs the web tests' Node packages (puppeteer-core, which drives the machine's Chromium and downloads
# no browser) from tests/web/package-lock.json into DIR/node_modules, once for each lock file.
#   tools/web-node.sh DIR     (./check uses build/web-node)
set -euo pipefail
dir=$(realpath -m "${1:?usage: tools/web-node.sh DIR}")
lock=$(dirname "$0")/../tests/web/package-lock.json
mkdir -p "$dir"
if [ -f "$dir/package-lock.json" ] && cmp -s "$lock" "$dir/package-lock.json" && [ -d "$dir/node_modules/puppeteer-core" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "web-node: npm is missing (tools/deps.sh installs it)" >&2
  exit 1
fi
cp "$(dirname "$0")/../tests/web/package.json" "$lock" "$dir/"
echo "web-node: installing puppeteer-core into $dir" >&2
(cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2)
