#include <cstdio>

int main() {
  std::puts("tiptoe: the engine core is in; the game comes next.");
  return 0;
}
