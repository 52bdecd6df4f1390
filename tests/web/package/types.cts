// The package's types through the CommonJS entry, checked by tsc.
import lunisol = require('lunisol');

lunisol.load().then((calendar) => {
  const text: string = calendar.dateAt(1700000000, 13.4).text;
  // @ts-expect-error a longitude is a number
  calendar.dateAt(0, '13.4');
  console.log(text, lunisol.END_OF_PLACED_RANGE);
});
