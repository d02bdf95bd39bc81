#!/usr/bin/env bash
# CI: the sources as clang-format leaves them. Lists each C++ file under src/, tests/ and bench/ that
# clang-format (Debian's clang-format 14, the repository's .clang-format) would change, with the number of
# places, and fails when there is any. Changes nothing: `clang-format -i FILE` reformats a file listed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang-format

# Another major version lays some lines out differently, so its verdict would not be this one's.
version=$(clang-format --version)
if ! [[ $version =~ version\ 14\. ]]; then
  echo "clang-format 14 is needed (Debian 12's), not: $version" >&2
  exit 2
fi

# The files a clone holds (git), or every one in the folders when this is no git checkout.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
else
  mapfile -t files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

changed=0
places=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue # deleted in the working tree, not yet in the index
  # --dry-run reports each place it would change as one "warning:" line on standard error.
  n=$(clang-format --style=file --dry-run "$f" 2>&1 | grep -c ': warning: ' || true)
  if [ "$n" -gt 0 ]; then
    echo "$f: $n places"
    changed=$((changed + 1))
    places=$((places + n))
  fi
done
if [ "$changed" -gt 0 ]; then
  echo "clang-format would change $places places in $changed of ${#files[@]} files"
  exit 1
fi
echo "clang-format: all ${#files[@]} files as it leaves them"
