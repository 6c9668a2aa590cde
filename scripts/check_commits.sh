#!/usr/bin/env bash
# Fails, naming the commits, when a commit made since the rule came in has a
# subject longer than 72 characters or no blank line between its subject and
# its body.
#   bash scripts/check_commits.sh [BASE]
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
base=${1:-39d49d4}  # the last commit before the rule
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "check_commits.sh: $base is not in this clone's history; no commit checked" >&2
    exit 0
fi
failed=0
while IFS= read -r commit; do
    subject=$(git log -1 --format=%s "$commit")
    second=$(git log -1 --format=%B "$commit" | sed -n 2p)
    if [ "${#subject}" -gt 72 ]; then
        echo "$commit: a subject of ${#subject} characters (72 at most): $subject" >&2
        failed=1
    fi
    if [ -n "$second" ]; then
        echo "$commit: no blank line after the subject: $subject" >&2
        failed=1
    fi
done < <(git rev-list "$base..HEAD")
exit "$failed"
