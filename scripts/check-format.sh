#!/usr/bin/env bash
# Fails when a tracked C++ source is not as clang-format (the repo's .clang-format) writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "clang-format: every source is formatted"
