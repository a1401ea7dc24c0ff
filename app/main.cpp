/*
 * Runs the tool on the process arguments, querying with queryDescription and writing to stdout.
 */
#include <cstdio>

#include "app/QueryDescription.h"
#include "app/Tool.h"

int main(int argc, char* argv[]) { return quarlin::runTool(argc, argv, stdout, quarlin::queryDescription); }
