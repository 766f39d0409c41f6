// The order of a field worker's list: the missions planned today first, then
// the coming ones by date, then the past ones, latest first, then those
// without a date; ties by identifier.

interface Dated {
  readonly id: string;
  readonly scheduledOn: string | null;
  readonly endsOn: string | null;
}

/** A job over several days is planned today while today is one of its days. */
function plannedToday(m: Dated, today: string): boolean {
  return m.scheduledOn !== null && m.scheduledOn <= today && (m.endsOn ?? m.scheduledOn) >= today;
}

function group(m: Dated, today: string): number {
  if (m.scheduledOn === null) return 3;
  if (plannedToday(m, today)) return 0;
  return m.scheduledOn > today ? 1 : 2;
}

/** `today` is "AAAA-MM-JJ" in the organisation's zone. */
export function orderFieldMissions<M extends Dated>(missions: readonly M[], today: string): M[] {
  return [...missions].sort((a, b) => {
    const ga = group(a, today);
    const gb = group(b, today);
    if (ga !== gb) return ga - gb;
    // Today's (a job over several days included) and the undated ones go by identifier alone.
    const da = ga === 1 || ga === 2 ? (a.scheduledOn ?? "") : "";
    const db = ga === 1 || ga === 2 ? (b.scheduledOn ?? "") : "";
    if (da !== db) return (ga === 2 ? db < da : da < db) ? -1 : 1;
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
  });
}
