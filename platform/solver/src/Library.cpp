// Library start-up: nothing runs when the library is loaded.
