// The end-to-end fixtures with a development service seeded with the demo
// company: an owner whose onboarding is complete, and a field user.
import { DevService } from "../devservice";
import { test as base } from "../fixtures";

export { expect } from "../fixtures";

export const test = base.extend({
  // biome-ignore lint/correctness/noEmptyPattern: Playwright reads the fixture list from this pattern
  service: async ({}, use) => {
    const service = await DevService.start("demo");
    await use(service);
    await service.dispose();
  },
});
