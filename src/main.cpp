/*
 * Runs the whole program by handing one Gioco to partite().
 */
#include "partite.h"

int main() {
    Gioco g;
    partite(g);
}
