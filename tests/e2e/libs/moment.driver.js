// Prints a transcript of moment's API (with its bundled locales) for the end-to-end library
// check. Every date is fixed and in UTC or a fixed offset; nothing reads the clock.
// Usage: node moment.driver.js path/to/moment-with-locales.js
"use strict";
const moment = require(process.argv[2]);
// Deprecation warnings go to the console; keep them out of the transcript.
moment.suppressDeprecationWarnings = true;

function show(label, value) {
  console.log(label + ": " + (typeof value === "string" ? value : JSON.stringify(value)));
}

const base = moment.utc("2024-02-29T13:45:30.123Z");
show("version", moment.version);
show("iso", base.toISOString());
show("format default", base.format());
show("formats", [
  "YYYY-MM-DD HH:mm:ss.SSS",
  "dddd, MMMM Do YYYY, h:mm:ss a",
  "ddd, hA",
  "[Today is] dddd",
  "Q Qo wo WW gggg GGGG E e DDDo DDDD X x",
  "LT LTS L LL LLL LLLL l ll lll llll",
  "YY M MM MMM D DD d dd H h k kk m s S SS SSSS Z ZZ z",
].map((f) => base.format(f)));
show("valueOf/unix", [base.valueOf(), base.unix(), base.daysInMonth(), base.isLeapYear(), base.weeksInYear(), base.isoWeeksInYear(), base.dayOfYear(), base.isoWeekday()]);

// Parsing with formats, strictness and validity.
const parsed = [
  moment.utc("2010-10-20 4:30", "YYYY-MM-DD HH:mm"),
  moment.utc("12-25-1995", "MM-DD-YYYY"),
  moment.utc("24/12/2019 09:15:00", "DD/MM/YYYY HH:mm:ss"),
  moment.utc("2016 is a date", "YYYY-MM-DD"),
  moment.utc("2016 is a date", "YYYY-MM-DD", true),
  moment.utc("1995-12-25", ["MM-DD-YYYY", "YYYY-MM-DD"]),
  moment.utc("2013-02-08T09:30:26.123+07:00"),
  moment.utc("2013-W06-5", moment.ISO_8601),
  moment.utc("not a date at all", moment.ISO_8601),
  moment.utc({ year: 2010, month: 3, day: 5, hour: 15, minute: 10, second: 3, millisecond: 123 }),
  moment.utc([2010, 1, 14, 15, 25, 50, 125]),
  moment.utc(1318781876406),
  moment.unix(1318781876).utc(),
  moment.utc("2010-02-30"),
];
show("parsed", parsed.map((m) => (m.isValid() ? m.toISOString() : "invalid:" + m.invalidAt())));
show("parsing flags", moment.utc("2010 13", "YYYY MM").parsingFlags().overflow);

// Offsets.
const offset = moment.parseZone("2013-01-01T00:00:00-13:00");
show("parseZone", [offset.utcOffset(), offset.format(), offset.clone().utc().format(), moment.utc("2024-06-01T12:00:00Z").utcOffset("+05:30").format("YYYY-MM-DD HH:mm Z")]);
show("utcOffset", [moment.utc("2024-06-01T12:00:00Z").utcOffset(-120).format(), moment.utc("2024-06-01T12:00:00Z").utcOffset(60, true).format()]);

// Manipulation.
show("add/subtract", [
  base.clone().add(7, "days").format("YYYY-MM-DD"),
  base.clone().add(1, "months").format("YYYY-MM-DD"),
  base.clone().add(1, "years").format("YYYY-MM-DD"),
  base.clone().subtract(1, "quarter").format("YYYY-MM-DD"),
  base.clone().add({ days: 1, hours: 12, minutes: 30 }).format("YYYY-MM-DD HH:mm"),
  base.clone().add(moment.duration(2, "weeks")).format("YYYY-MM-DD"),
  base.clone().add(-1.5, "hours").format("HH:mm"),
]);
show("startOf/endOf", ["year", "quarter", "month", "week", "isoWeek", "day", "hour", "minute"].map((u) => base.clone().startOf(u).format("YYYY-MM-DD HH:mm:ss") + "/" + base.clone().endOf(u).format("MM-DD HH:mm:ss.SSS")));
show("set/get", [base.clone().set("month", 0).format("YYYY-MM-DD"), base.clone().date(31).month(3).format("YYYY-MM-DD"), base.clone().day(-7).format("YYYY-MM-DD"), base.clone().isoWeek(1).format("YYYY-MM-DD"), base.get("hour"), base.clone().weekday(0).format("ddd")]);

// Queries and differences.
const a = moment.utc("2024-01-01");
const b = moment.utc("2024-03-15T06:00:00Z");
show("diff", [b.diff(a), b.diff(a, "days"), b.diff(a, "days", true), b.diff(a, "months", true), b.diff(a, "weeks"), a.diff(b, "hours"), moment.utc("2025-01-31").diff(moment.utc("2024-02-29"), "years", true)]);
show("queries", [a.isBefore(b), a.isAfter(b), a.isSame(b, "year"), a.isSame(b, "month"), b.isBetween(a, moment.utc("2024-12-31")), b.isBetween(a, b, null, "[]"), a.isSameOrBefore(a), moment.isMoment(a), moment.isDate(a.toDate()), moment.max(a, b).format("MM"), moment.min(a, b).format("MM")]);
show("relative", [a.from(b), b.from(a), a.to(b, true), b.from(moment.utc("2024-03-15T06:00:44Z")), b.from(moment.utc("2024-03-15T06:00:50Z")), b.from(moment.utc("2024-03-15T08:00:00Z")), b.from(moment.utc("2026-07-15T08:00:00Z"))]);
show("calendar", [b.calendar(moment.utc("2024-03-15T01:00:00Z")), b.calendar(moment.utc("2024-03-14T01:00:00Z")), b.calendar(moment.utc("2024-03-16T01:00:00Z")), b.calendar(moment.utc("2024-03-11T01:00:00Z")), b.calendar(moment.utc("2025-03-11T01:00:00Z"))]);

// Durations.
const d = moment.duration({ years: 1, months: 2, days: 3, hours: 4, minutes: 5, seconds: 6, milliseconds: 7 });
show("duration", [d.toISOString(), d.humanize(), d.asDays(), d.asHours().toFixed(3), d.days(), d.get("hours"), d.as("weeks").toFixed(4), JSON.stringify(d.toJSON())]);
show("duration humanize", [moment.duration(45, "seconds").humanize(), moment.duration(44, "minutes").humanize(), moment.duration(25, "hours").humanize(true), moment.duration(-3, "days").humanize(true), moment.duration(400, "days").humanize(), moment.duration(90, "seconds").humanize({ s: 100, m: 2 })]);
show("duration parse", [moment.duration("23:59:59").asSeconds(), moment.duration("P1Y2M3DT4H5M6S").asMinutes(), moment.duration("7.23:59:59.999").asMilliseconds(), moment.duration(1.5, "hours").minutes(), moment.duration(-1, "month").add(1, "week").toISOString(), moment.duration("nonsense").isValid()]);

// Locales bundled in the file: formatting, relative time and calendar words.
const locales = ["en", "fr", "de", "es", "ru", "ja", "zh-cn", "ar", "hi", "he", "ko", "pl", "tr", "fa", "th", "uk", "cs", "fi", "bn", "ta"];
for (const loc of locales) {
  const m = base.clone().locale(loc);
  show("locale " + loc, [m.format("LLLL"), m.format("dddd Do MMMM YYYY, a"), m.from(base.clone().add(3, "days")), m.clone().subtract(5, "hours").from(base), moment.duration(26, "days").locale(loc).humanize(true), m.calendar(base.clone().add(1, "day"))]);
}
show("locale data", [moment.localeData("fr").months().slice(0, 3), moment.localeData("de").weekdaysShort(), moment.localeData("ja").longDateFormat("LLL"), moment.localeData("ru").ordinal(3), moment.locales().length > 100, moment.localeData("en").firstDayOfWeek(), moment.localeData("ar").preparse("١٢٣")]);
show("locale parse", [moment.utc("29 février 2024", "D MMMM YYYY", "fr").format("YYYY-MM-DD"), moment.utc("Donnerstag, 29. Februar 2024", "dddd, D. MMMM YYYY", "de").format("YYYY-MM-DD"), moment.utc("29 февраля 2024", "D MMMM YYYY", "ru").format("YYYY-MM-DD")]);
moment.defineLocale("x-pseudo-test", { parentLocale: "en", months: "Jan_Feb_Mar_Apr_May_Jun_Jul_Aug_Sep_Oct_Nov_Dec".split("_").map((s) => "~" + s + "~"), relativeTime: { future: "in %s!!", past: "%s ago!!", s: "a sec", ss: "%d secs", m: "a min", mm: "%d mins", h: "an hr", hh: "%d hrs", d: "a day", dd: "%d days", w: "a wk", ww: "%d wks", M: "a mo", MM: "%d mos", y: "a yr", yy: "%d yrs" } });
show("custom locale", [base.clone().locale("x-pseudo-test").format("MMMM D"), base.clone().locale("x-pseudo-test").from(base.clone().subtract(2, "hours")), moment.locale()]);
show("global locale", [moment.locale("de"), moment.utc("2024-02-29").format("LL"), moment.locale("en")]);

// Other helpers.
show("misc", [moment.utc("2024-02-29").toArray(), moment.utc("2024-02-29").toObject(), moment.utc(0).toJSON(), moment.utc("2024-02-29").inspect(), moment.normalizeUnits("Y"), moment.months("-MMM-", 3), moment.weekdaysMin(true), moment.relativeTimeThreshold("s"), moment.utc("2024-02-29").creationData().format]);
