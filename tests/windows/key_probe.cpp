// Opens the window and prints the key codes it gets, as the native window_probe does; ends with
// status 0 after Esc.
#include "display/schermo.h"
#include "support/echo_keys.h"

int main() {
    inizializzaGrafica();
    echoKeys();
    return 0;
}
