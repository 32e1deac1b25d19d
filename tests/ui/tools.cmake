# Widget tests of the tool windows.
