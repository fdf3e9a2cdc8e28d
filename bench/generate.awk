# Writes a coordinate file of about `megabytes` MB of the given kind:
# points_2d (polylines of 100 points), points_3d, labelled (a heading row and a
# point label in the first column), segments.
BEGIN {
  srand(20261215)
  target = megabytes * 1000000
  if (kind == "labelled") { line = "No,X,Y,Z\r\n"; printf "%s", line; size = length(line) }
  for (n = 1; size < target; n++) {
    x = sprintf("%.3f", rand() * 20000 - 10000); y = sprintf("%.3f", rand() * 20000 - 10000)
    z = sprintf("%.2f", rand() * 500)
    if (kind == "points_2d") line = (n % 100 == 0) ? "\r\n" : x "," y "\r\n"
    else if (kind == "points_3d") line = (n % 100 == 0) ? "\r\n" : x "," y "," z "\r\n"
    else if (kind == "labelled") line = "P" n "," x "," y "," z "\r\n"
    else line = x "," y "," sprintf("%.3f", x + 1.5) "," sprintf("%.3f", y - 2.5) "\r\n"
    printf "%s", line
    size += length(line)
  }
}
