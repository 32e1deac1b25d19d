# The main window: library tekora_ui.
