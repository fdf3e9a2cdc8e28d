# Checks the code lintaro-convert wrote against the projection library's
# figures of its fixture (a <stem>.expected.<projection>.tsv that
# scripts/make-projection-figures.sh records): the points its commands pass
# through, in order, each within a millimetre of its record's x and y, and,
# with heights=1, its height the record's. The records of no point in
# degrees are drawn by no command. Run as
#   awk -v heights=0|1 -f figures_check.awk FIGURES CODE
# Prints the number of points checked; exits 1 with a message on a
# difference.
function abs(v) { return v < 0 ? -v : v }
function fail(message) { print message; bad = 1; exit 1 }
# The numbers of one end of a command, "x,y" or "x,y,z".
function point(text, at,    parts, n) {
  n = split(text, parts, ",")
  drawn_x[at] = parts[1] + 0; drawn_y[at] = parts[2] + 0; drawn_z[at] = n >= 3 ? parts[3] + 0 : 0
}
FNR == NR {
  if ($0 ~ /^#/ || $0 == "") next
  if ($0 ~ /not degrees/) next
  n = split($0, fields, "\t")
  expected++
  line[expected] = fields[1]; x[expected] = fields[2] + 0; y[expected] = fields[3] + 0
  z[expected] = n >= 4 && fields[4] != "" ? fields[4] + 0 : 0
  next
}
{
  sub(/\r$/, "")
  # "　LINE　x0,y0, x1,y1", "　LINE2D　n, ..." or "　LINE3D　n, ...": the
  # ends follow the second ideographic space (0x81 0x40: no number holds an
  # @) and the n of the 3D mode.
  if ($0 !~ /LINE/) next
  body = $0
  sub(/^[^@]*@[^@]*@/, "", body)
  sub(/^n, /, "", body)
  split(body, ends, ", ")
  point(ends[1], "from"); point(ends[2], "to")
  if (drawn == 0 || drawn_x["from"] != last_x || drawn_y["from"] != last_y) {
    drawn++; px[drawn] = drawn_x["from"]; py[drawn] = drawn_y["from"]; pz[drawn] = drawn_z["from"]
  }
  drawn++; px[drawn] = drawn_x["to"]; py[drawn] = drawn_y["to"]; pz[drawn] = drawn_z["to"]
  last_x = drawn_x["to"]; last_y = drawn_y["to"]
}
END {
  if (bad) exit 1
  if (drawn != expected) { print "drew " drawn " points, the figures hold " expected; exit 1 }
  for (i = 1; i <= drawn; i++) {
    if (abs(px[i] - x[i]) > 0.001 || abs(py[i] - y[i]) > 0.001) {
      print "line " line[i] ": drawn at " px[i] ", " py[i] ", the figures say " x[i] ", " y[i]; exit 1
    }
    if (heights && pz[i] != z[i]) { print "line " line[i] ": height " pz[i] ", the figures say " z[i]; exit 1 }
  }
  print drawn
}
