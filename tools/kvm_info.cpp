// kvm-info FILE: prints one line per record of a model file (see formats3ds/model_summary.h).

#include <iostream>

#include "formats3ds/model_summary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kvm-info FILE\n";
    return 1;
  }
  return RunModelSummary(argv[1], std::cout, std::cerr);
}
