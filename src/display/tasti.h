// The key codes that the screens compare, as getch() returns them.
#pragma once

constexpr int tastoBackspace = 8;
constexpr int tastoInvio = 13;
constexpr int tastoEsc = 27;
