// Applies the problem matchers of a matcher file to lines of output, one line at a time as the
// GitHub runner does (the first matcher that matches a line takes it), and prints what each
// matched line becomes, as JSON lines: {severity, file, line, code, message}.
'use strict';
const fs = require('fs');
const [matcherFile, outputFile] = process.argv.slice(2);
const matchers = JSON.parse(fs.readFileSync(matcherFile, 'utf8')).problemMatcher;
const lines = fs.readFileSync(outputFile, 'utf8').split('\n').filter((l) => l.length > 0);
for (const line of lines) {
  for (const m of matchers) {
    if (m.pattern.length !== 1) throw new Error(`${m.owner}: only single-line patterns are expected`);
    const p = m.pattern[0];
    const found = new RegExp(p.regexp).exec(line);
    if (!found) continue;
    const group = (n) => (n === undefined || found[n] === undefined ? null : found[n]);
    console.log(JSON.stringify({
      severity: m.severity,
      file: group(p.file),
      line: group(p.line),
      code: group(p.code),
      message: group(p.message),
    }));
    break;
  }
}
