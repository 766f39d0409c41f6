// What a sign-out would lose: unsent field reports and local quote drafts
// that are dirty or not yet in step with the service.

import type { DeviceSession } from "./device-access";

export async function countUnsentWork(session: DeviceSession | null): Promise<number> {
  if (!session) return 0;
  const [reports, drafts] = await Promise.all([session.store.outbox.countUnsent(), session.store.drafts.list()]);
  return reports + drafts.filter((draft) => draft.dirty || draft.state !== "SYNCHRONISE").length;
}
