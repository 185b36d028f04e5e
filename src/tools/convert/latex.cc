/*
 * Runs the shared converter for LaTeX and returns its exit status.
 */
#include "tools/convert/convert.h"

int main(int argc, char **argv) { return RunConverter(argc, argv, TableFormat::Latex); }
