// The name the accountant export is saved under.

/** Characters a file name cannot hold on the usual systems, and control characters. */
const UNSAFE = /[\\/:*?"<>|\p{Cc}]/gu;

export const DEFAULT_COMPANY_NAME = "Mon entreprise";

/** "Ardoxa - {company} - {period}.zip", the period being a month "AAAA-MM" or a year. */
export function exportFileName(company: string, period: string): string {
  const name = company.replace(UNSAFE, "_").trim() || DEFAULT_COMPANY_NAME;
  return `Ardoxa - ${name} - ${period}.zip`;
}
