#include <cstdio>

int main() {
    std::puts("cardvale-cli");
    return 0;
}
