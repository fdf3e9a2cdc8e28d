# Checks a picture written by lintaro-convert --svg: every line and dot lies
# inside the view box (the picture's own pixels, y downwards), and prints the
# number of line elements. Exits 1 with a message when something lies outside.
function attribute(element, name,    found) {
  if (!match(element, " " name "=\"[^\"]*\"")) return ""
  found = substr(element, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
  return found
}
function inside(x, y) {
  return x + 0 >= box_x && x + 0 <= box_x + box_w && y + 0 >= box_y && y + 0 <= box_y + box_h
}
/<svg / {
  split(attribute($0, "viewBox"), box, " ")
  box_x = box[1] + 0; box_y = box[2] + 0; box_w = box[3] + 0; box_h = box[4] + 0
  have_box = 1
}
/<line / {
  lines++
  if (!inside(attribute($0, "x1"), attribute($0, "y1")) || !inside(attribute($0, "x2"), attribute($0, "y2"))) {
    print "outside the view box: " $0; bad = 1
  }
}
/<circle / {
  if (!inside(attribute($0, "cx"), attribute($0, "cy"))) { print "outside the view box: " $0; bad = 1 }
}
END {
  if (!have_box) { print "no view box"; exit 1 }
  if (box_w <= 0 || box_h <= 0) { print "empty view box"; exit 1 }
  if (bad) exit 1
  print lines + 0
}
