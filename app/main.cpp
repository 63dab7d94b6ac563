// Cardvale: the patience suite's window.
#include "ui/startup.h"

int main(int argc, char** argv) {
    return cardvale::StartUp(argc, argv);
}
