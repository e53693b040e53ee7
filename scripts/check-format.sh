#!/usr/bin/env bash
# Fails when any C++ source differs from .clang-format's style.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run --Werror
