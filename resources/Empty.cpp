// Empty.cpp: keeps an edition library valid before it has sources of its own.
