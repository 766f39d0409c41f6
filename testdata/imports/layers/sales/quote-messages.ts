export const quoteMessages = {};
