// The months and years the accountant export offers, from today's date.

import { MONTH_NAMES } from "../../rules/dates/date-texts";

export interface PeriodOption {
  readonly value: string;
  readonly label: string;
}

export interface PeriodChoices {
  readonly months: readonly PeriodOption[];
  readonly defaultMonth: string;
  readonly years: readonly PeriodOption[];
  readonly defaultYear: string;
}

const pad = (n: number) => String(n).padStart(2, "0");

function monthLabel(year: number, month: number): string {
  const name = MONTH_NAMES[month - 1] ?? "";
  return `${name.charAt(0).toUpperCase()}${name.slice(1)} ${year}`;
}

/** From today's date "AAAA-MM-JJ": the current month and the 12 before it, newest first; the current year and the two before. */
export function exportPeriods(today: string): PeriodChoices {
  const year = Number(today.slice(0, 4));
  const month = Number(today.slice(5, 7));
  const months: PeriodOption[] = [];
  for (let back = 0; back <= 12; back++) {
    const index = year * 12 + (month - 1) - back;
    const y = Math.floor(index / 12);
    const m = (index % 12) + 1;
    months.push({ value: `${y}-${pad(m)}`, label: monthLabel(y, m) });
  }
  const years = [0, 1, 2].map((back) => ({ value: String(year - back), label: String(year - back) }));
  return {
    months,
    defaultMonth: months[1]?.value ?? "",
    years,
    defaultYear: String(month === 1 ? year - 1 : year),
  };
}
