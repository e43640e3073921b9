#!/usr/bin/env bash
# The problem matcher kept in .github/ applied to the check's gnu output: every finding line
# becomes one annotation with its file, line, severity, rule and text; the summary lines none.
# Usage: problem_matcher.sh EXECUTABLE SOURCE-DIR WORK-DIR
set -euo pipefail
exe=$1 source=$2 work=$3
if ! command -v node >/dev/null; then
  echo "SKIPPED: node, which runs the matcher's expressions as the GitHub runner does, is not installed"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/projects" "$work/game/missions/Merge"
cd "$work"
# A merge that left an action line too many, a cut name the face table lacks, an empty text, and
# a mission folder without its name and environment files.
printf '0\r\n0,"","Move out.",1,"PARKR_1.CUT","",0,0,0,0\r\n0,"","x",1,"PARKER_1.CUT","",0,0,0,0\r\n"a"\r\n"b"\r\n"c"\r\n"d"\r\n' \
  >"projects/Merge: a, b.brf"
status=0
"$exe" --check "projects/Merge: a, b.brf" --mission Merge --game-folder game >gnu.txt || status=$?
if [ "$status" != 1 ]; then
  echo "the check ended with $status, not 1"; cat gnu.txt; exit 1
fi
# A warning whose text quotes ": error: " (here in a cut name) stays a warning of its own file.
printf '0\r\n0,"","Go.",1,"X: error: Y.CUT","",0,0,0,0\r\n"a"\r\n"b"\r\n"c"\r\n"d"\r\n' >projects/Quote.brf
"$exe" --check projects/Quote.brf >>gnu.txt || true
node "$source/tests/ci/problem_matcher.js" "$source/.github/veltrin-check-matcher.json" gnu.txt >matched.txt
cat >expected.txt <<'END'
{"severity":"error","file":"projects/Merge: a, b.brf","line":"3","code":"file-reads-otherwise"}
{"severity":"warning","file":"projects/Merge: a, b.brf","line":null,"code":"name-file-unreadable"}
{"severity":"warning","file":"projects/Merge: a, b.brf","line":null,"code":"environment-file-unreadable"}
{"severity":"warning","file":"projects/Merge: a, b.brf","line":"2","code":"unknown-face"}
{"severity":"notice","file":"projects/Merge: a, b.brf","line":"4","code":"empty-mission-text"}
{"severity":"warning","file":"projects/Quote.brf","line":"2","code":"unknown-face"}
END
# The message is checked against the line it came from: the whole sentence, without the rule.
node -e '
  const fs = require("fs");
  const got = fs.readFileSync("matched.txt", "utf8").trim().split("\n").map(JSON.parse);
  const want = fs.readFileSync("expected.txt", "utf8").trim().split("\n").map(JSON.parse);
  const lines = fs.readFileSync("gnu.txt", "utf8").split("\n").filter((l) => / \[[a-z0-9-]+\]$/.test(l));
  let wrong = got.length !== want.length || lines.length !== want.length;
  got.forEach((g, i) => {
    const w = want[i] || {};
    for (const k of ["severity", "file", "line", "code"]) if (g[k] !== w[k]) wrong = true;
    if (!lines[i] || !lines[i].includes(": " + g.message + " [" + g.code + "]") || g.message.length < 20) wrong = true;
  });
  if (wrong) {
    console.log("matched:\n" + fs.readFileSync("matched.txt", "utf8"));
    console.log("expected:\n" + fs.readFileSync("expected.txt", "utf8"));
    process.exit(1);
  }
'
echo "The matcher reads all $(wc -l <expected.txt) findings and none of the summary lines."
