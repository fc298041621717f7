// The library that carries the picture's resource: a program that links it can show the
// picture at kit::quizPicture.
#include "data/picture.h"
