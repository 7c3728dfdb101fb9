// What the SDL window does when its X display fails under it.
#pragma once

// From now on, losing the connection to the X server ends the program at once with status 1
// and one line on standard error, and so does any X error, except one about `window` itself,
// which means another client destroyed it: that ends the program like closing it, status 0.
// Nothing of SDL is torn down on the way out, since that would wait on the dead connection.
void endWithTheX11Display(unsigned long window);
