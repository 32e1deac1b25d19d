# The history window, the message dialog and saving/loading: library tekora_ui_tools.
