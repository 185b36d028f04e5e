// The main of zelvon-latex and zelvon-html: options -r, -c, -h, -q, the
// player checks, reading the game and writing its tables to standard output.

#ifndef ZELVON_TOOLS_CONVERT_CONVERT_H
#define ZELVON_TOOLS_CONVERT_CONVERT_H

enum class TableFormat { Latex, Html };

int RunConverter(int argc, char **argv, TableFormat p_format);

#endif // ZELVON_TOOLS_CONVERT_CONVERT_H
