// Gives a fixed day of 1, reading no clock or state.
int parent_calendar_day() { return 1; }
